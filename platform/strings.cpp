// The shared parts of TStrings: the index failure and the helpers built on the list operations.
#include "platform/strings.h"

#include <utility>

#include "platform/exception.h"

namespace platform {

void raiseIndexOutOfBounds(int index) {
  std::string message(kListIndexOutOfBounds);
  message.replace(message.find("%d"), 2, std::to_string(index));
  throw EStringListError(std::move(message));
}

void TStrings::SetStrings(std::vector<std::string> strings) {
  Clear();
  for (std::string& s : strings) Add(std::move(s));
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> result;
  const int count = Count();
  result.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) result.push_back(Get(i));
  return result;
}

}  // namespace platform

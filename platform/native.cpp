// What the backend interface does for a peer that has nothing better of its own.
#include "platform/native.h"

#include <utility>

#include "platform/memo_text.h"

namespace platform::native {

void MemoPeer::appendLine(std::string_view line) {
  std::string whole = text();
  appendLineTo(whole, line);
  takeText(std::move(whole));
}

void MemoPeer::deleteLine(int index) {
  std::vector<std::string> rest = lines();
  rest.erase(rest.begin() + index);
  takeText(textOfLines(rest));
}

}  // namespace platform::native

// The EParserError of a syntax fault, built where the fault is found.
#include "streaming/text_reader_messages.h"

#include <string>
#include <utility>

#include "platform/exception.h"

namespace streaming {
namespace {

constexpr char kOnLine[] = " on line ";

}  // namespace

void raiseParserError(std::string_view fault, std::int64_t line) {
  std::string message;
  message.reserve(fault.size() + sizeof kOnLine + 20);
  message.append(fault).append(kOnLine).append(std::to_string(line));
  throw platform::EParserError(std::move(message));
}

}  // namespace streaming

// The EParserError of a syntax fault, built where the fault is found.
#include "reader/parser_error.h"

#include <string>
#include <utility>

#include <pru/proptext/exception.h>

namespace pru::proptext {
namespace {

std::string messageOf(std::string_view fault, std::int64_t line) {
  std::string message;
  message.reserve(fault.size() + sizeof kOnLine + 20);
  message.append(fault).append(kOnLine).append(std::to_string(line));
  return message;
}

}  // namespace

void raiseParserError(std::string_view fault, std::int64_t line) {
  throw EParserError(messageOf(fault, line), TextPosition{line, 0, 0});
}

void raiseParserError(std::string_view fault, const TextPosition& at) {
  throw EParserError(messageOf(fault, at.line), at);
}

}  // namespace pru::proptext

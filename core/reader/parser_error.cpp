// The EParserError of a syntax fault, built where the fault is found.
#include "reader/parser_error.h"

#include <string>
#include <utility>

#include <pru/proptext/exception.h>

namespace pru::proptext {

void raiseParserError(std::string_view fault, std::int64_t line) {
  std::string message;
  message.reserve(fault.size() + sizeof kOnLine + 20);
  message.append(fault).append(kOnLine).append(std::to_string(line));
  throw EParserError(std::move(message));
}

}  // namespace pru::proptext

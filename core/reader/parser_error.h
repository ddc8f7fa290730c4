// Raises the reader's syntax faults: the EParserError that carries one with its line.
#pragma once

#include <cstdint>
#include <string_view>

#include <pru/proptext/messages.h>

namespace pru::proptext {

struct TextPosition;

// Raises EParserError "<fault> on line <line>".
[[noreturn]] void raiseParserError(std::string_view fault, std::int64_t line);
// The same, the error carrying the whole place.
[[noreturn]] void raiseParserError(std::string_view fault, const TextPosition& at);

}  // namespace pru::proptext

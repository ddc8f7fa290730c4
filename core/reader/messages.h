// The reader's syntax faults: their texts, and the EParserError that carries one with its line.
#pragma once

#include <cstdint>
#include <string_view>

namespace pru::proptext {

inline constexpr char kObjectExpected[] = "OBJECT expected";
inline constexpr char kIdentifierExpected[] = "Identifier expected";
inline constexpr char kNumberExpected[] = "Number expected";
inline constexpr char kCloseBracketExpected[] = "'']'' expected";
inline constexpr char kEqualsExpected[] = "''='' expected";
inline constexpr char kCommaExpected[] = "'','' expected";
inline constexpr char kInvalidPropertyValue[] = "Invalid property value";
inline constexpr char kStringExpected[] = "String expected";
inline constexpr char kItemExpected[] = "item expected";
inline constexpr char kNestingTooDeep[] = "Nesting too deep";
inline constexpr char kInvalidStringConstant[] = "Invalid string constant";
inline constexpr char kInvalidBinaryValue[] = "Invalid binary value";
inline constexpr char kLineTooLong[] = "Line too long";

// Raises EParserError "<fault> on line <line>".
[[noreturn]] void raiseParserError(std::string_view fault, std::int64_t line);

}  // namespace pru::proptext

// The texts of the library's faults: every message its exceptions carry is made from these.
#pragma once

namespace pru::proptext {

// The reader's syntax faults (EParserError), each followed by kOnLine and the line's number.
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
inline constexpr char kOnLine[] = " on line ";

// The number faults (EConvertError); %s is the token.
inline constexpr char kNotAnInteger[] = "'%s' is not a valid integer value";
inline constexpr char kNotAFloat[] = "'%s' is not a valid floating point value";

// The writer's fault (EWriteError) for a tree nested deeper than it writes is kNestingTooDeep.

// A value asked for as the wrong type (EConvertError): "<type> expected, the value is <kind>",
// or kOutOfRange for an integer that the type asked for cannot hold.
inline constexpr char kExpectedTheValueIs[] = " expected, the value is ";
inline constexpr char kOutOfRange[] = "Integer out of the range of the type asked for";

// EditableText::set refusing a path (EStreamError): kCannotSet + path + ": " + the reason.
inline constexpr char kCannotSet[] = "Cannot set ";
inline constexpr char kNoSuchValue[] = "no such value";
inline constexpr char kPathSplitByBlanks[] = "its line's path is split by blanks";
inline constexpr char kLastPathSplitByBlanks[] = "the block's last line's path is split by blanks";

}  // namespace pru::proptext

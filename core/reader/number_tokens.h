// Converts the number tokens of property text into values, or raises EConvertError.
#pragma once

#include <cstdint>
#include <string_view>

#include <pru/proptext/flat_tree.h>

namespace pru::proptext {

// An integer token: decimal within the signed 64-bit range, or $ and hexadecimal digits
// read as the bit pattern of a signed 64-bit integer.
// EConvertError "'%s' is not a valid integer value" with the token otherwise.
std::int64_t parseIntegerToken(std::string_view token);

// A floating-point token less its type letter C: the number is a count of ten-thousandths,
// rounded to the nearest whole one.
std::int64_t parseCurrencyToken(std::string_view number);

// A floating-point token less its type letter S, rounded to single precision.
float parseSingleToken(std::string_view number);

// A floating-point token with its type letter, if any: the kind of value it gives (Float,
// Currency, DateTime or Single) and the bits that the value's node holds.
struct FloatToken {
  NodeKind kind;
  std::uint64_t bits;
};
FloatToken parseFloatToken(std::string_view token);

}  // namespace pru::proptext

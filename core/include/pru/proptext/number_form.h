// Numbers in property text: written and read with "." always, without touching the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pru::proptext {

// Appends the number form of a value: INF, NAN, at most 15 significant digits rounded half
// away from zero, the exponent form for very large and very small values. No suffix.
void appendNumber(std::string& out, double value);
std::string formatNumber(double value);

// The longest number form: "-", 15 digits, the point and "E-324" fit with room to spare.
inline constexpr std::size_t kMaxNumberLength = 24;

// Writes the number form at `at`, which has room for kMaxNumberLength bytes; returns its end.
char* writeNumber(char* at, double value);

// The number form of a whole number, rounded from its exact decimal digits (a currency amount's
// ten-thousandths, which a double could not always hold exactly).
void appendWholeNumber(std::string& out, std::int64_t value);
char* writeWholeNumber(char* at, std::int64_t value);

// Converts a floating-point token less its type letter ("1.5", "-2E-3"). The whole token must
// convert; otherwise EConvertError "'%s' is not a valid floating point value" with the token.
// A value too small for a double gives zero; one too large for it does not convert.
double parseNumber(std::string_view token);

}  // namespace pru::proptext

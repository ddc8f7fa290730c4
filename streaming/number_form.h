// Numbers in property text: written and read with "." always, without touching the locale.
#pragma once

#include <string>
#include <string_view>

namespace streaming {

// Appends the number form of a value: INF, NAN, at most 15 significant digits rounded half
// away from zero, the exponent form for very large and very small values. No suffix.
void appendNumber(std::string& out, double value);
std::string formatNumber(double value);

// Converts a floating-point token less its type letter ("1.5", "-2E-3"). The whole token must
// convert; otherwise EConvertError "'%s' is not a valid floating point value" with the token.
double parseNumber(std::string_view token);

}  // namespace streaming

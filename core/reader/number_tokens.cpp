// Integer, currency and single-precision tokens; the plain number form is number_form's.
#include "reader/number_tokens.h"

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include <pru/proptext/exception.h>
#include <pru/proptext/messages.h>
#include <pru/proptext/number_form.h>
#include "reader/char_classes.h"

namespace pru::proptext {
namespace {

[[noreturn]] void raiseConvertError(std::string_view pattern, std::string_view token) {
  std::string message(pattern);
  message.replace(message.find("%s"), 2, token);
  throw EConvertError(std::move(message));
}

constexpr std::uint64_t kInt64Magnitude = std::uint64_t{1} << 63;  // of the most negative value

// 2^63: no amount from this magnitude on is a whole number of ten-thousandths in 64 bits.
// The most negative value itself is refused too: its 15-digit number form rounds beyond it,
// so a text written from it could not be read back.
constexpr double kCurrencyBound = 9223372036854775808.0;

// The largest float plus half a unit in its last place: everything below rounds to a
// finite float, so that no single-precision value reads as infinite.
constexpr double kSingleBound = 0x1.ffffffp+127;

}  // namespace

std::int64_t parseIntegerToken(std::string_view token) {
  if (token.empty()) raiseConvertError(kNotAnInteger, token);
  // Most are short decimals, which cannot overflow.
  if (token.size() <= 18 && hasClass(token[0], kDigit)) {
    std::int64_t value = 0;
    for (char c : token) value = value * 10 + (c - '0');
    return value;
  }
  if (token[0] == '$') {
    std::size_t i = 1;
    while (i < token.size() && token[i] == '0') ++i;
    if (token.size() == 1 || token.size() - i > 16) raiseConvertError(kNotAnInteger, token);
    std::uint64_t bits = 0;
    for (; i < token.size(); ++i) bits = bits << 4 | static_cast<std::uint64_t>(hexValue(token[i]));
    return static_cast<std::int64_t>(bits);  // the bit pattern, as two's complement
  }
  const bool negative = token[0] == '-';
  std::size_t i = negative ? 1 : 0;
  if (i == token.size()) raiseConvertError(kNotAnInteger, token);
  const std::uint64_t limit = negative ? kInt64Magnitude : kInt64Magnitude - 1;
  std::uint64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    const auto digit = static_cast<std::uint64_t>(token[i] - '0');
    if (magnitude > (limit - digit) / 10) raiseConvertError(kNotAnInteger, token);
    magnitude = magnitude * 10 + digit;
  }
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::int64_t parseCurrencyToken(std::string_view number) {
  const double rounded = std::round(parseNumber(number));
  if (!(std::fabs(rounded) < kCurrencyBound)) raiseConvertError(kNotAFloat, number);
  return static_cast<std::int64_t>(rounded);
}

FloatToken parseFloatToken(std::string_view token) {
  const char last = token.back();
  if (!hasClass(last, kTypeLetter)) {
    return {NodeKind::Float, std::bit_cast<std::uint64_t>(parseNumber(token))};
  }
  token.remove_suffix(1);
  switch (last) {
    case 'C':
    case 'c':
      return {NodeKind::Currency, static_cast<std::uint64_t>(parseCurrencyToken(token))};
    case 'D':
    case 'd':
      return {NodeKind::DateTime, std::bit_cast<std::uint64_t>(parseNumber(token))};
    default:  // S or s
      return {NodeKind::Single, std::bit_cast<std::uint32_t>(parseSingleToken(token))};
  }
}

float parseSingleToken(std::string_view number) {
  const double value = parseNumber(number);
  if (!(std::fabs(value) < kSingleBound)) raiseConvertError(kNotAFloat, number);
  // Between the largest float and the bound the value rounds down to the largest float;
  // saying so keeps the conversion inside the float range.
  const double inRange = std::fmin(std::fabs(value), double{std::numeric_limits<float>::max()});
  return static_cast<float>(std::copysign(inRange, value));
}

}  // namespace pru::proptext

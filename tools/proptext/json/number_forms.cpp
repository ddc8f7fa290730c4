// Currency amounts and wide whole numbers to and from their decimal strings.
#include "tools/proptext/json/number_forms.h"

#include <charconv>
#include <cmath>

namespace proptext::json {

// Turns decimal strings and doubles into 64-bit whole numbers and currency amounts back into
// strings, with integer arithmetic wherever a string is involved. Input that is malformed or out
// of range gives an empty optional, not an exception. currencyAmount and currencyOf are inverses:
// 15000 becomes "1.5" and reads back as 15000. Magnitudes are unsigned, so that the lowest 64-bit
// value, which has no positive counterpart, goes through as well.
std::string currencyAmount(std::int64_t tenThousandths) {
  const bool negative = tenThousandths < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                           : static_cast<std::uint64_t>(tenThousandths);
  std::string out = negative ? "-" : "";
  out += std::to_string(magnitude / 10000);
  std::uint64_t fraction = magnitude % 10000;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    // The leading zeros that to_string dropped count here: 5 ten-thousandths become "0005" and so
    // "0.0005". The fraction is not zero, so trimming stops at a digit.
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    out += '.';
    out += digits;
  }
  return out;
}

std::optional<std::int64_t> currencyOf(std::string_view amount) {
  const bool negative = amount.starts_with('-');
  if (negative) amount.remove_prefix(1);
  const std::size_t point = amount.find('.');
  const std::string_view whole = amount.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : amount.substr(point + 1);
  // Digits are needed on both sides of a point: ".5", "1." and "" give nothing.
  if (whole.empty() || (point != std::string_view::npos && fraction.empty()) ||
      fraction.size() > 4) {
    return std::nullopt;
  }
  std::string digits(whole);
  digits += fraction;
  // Padding to four decimals gives ten-thousandths: "1.5" is "15", then "15000".
  digits.append(4 - fraction.size(), '0');
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  constexpr std::uint64_t kMax = std::uint64_t{1} << 63;
  // The negative side reaches one further, to 2^63.
  if (magnitude > (negative ? kMax : kMax - 1)) return std::nullopt;
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::optional<std::int64_t> currencyFromDouble(double amount) {
  const double scaled = std::round(amount * 10000.0);
  // 2^63 is exact in a double; anything at or beyond it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused
  // before the cast.
  if (!(scaled >= -kLimit && scaled < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(scaled);
}

std::optional<std::int64_t> wholeNumberOf(std::string_view digits) {
  std::int64_t n = 0;
  if (digits.starts_with('+')) return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole string must be used: "12a" gives nothing, as do "" and a number beyond 64 bits.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

}  // namespace proptext::json

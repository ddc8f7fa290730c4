// The numbers of the JSON form that need care: whole numbers beyond a double's exact range,
// and currency amounts, which are whole numbers of ten-thousandths.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace proptext::json {

// Whether a double holds the whole number exactly (as jq's numbers do up to 2^53).
inline bool fitsDouble(std::int64_t n) {
  constexpr std::int64_t kExact = std::int64_t{1} << 53;
  return n >= -kExact && n <= kExact;
}

// The amount in decimal, exactly: 15000 ten-thousandths are "1.5".
std::string currencyAmount(std::int64_t tenThousandths);
// An amount in decimal ("-1.5", at most four decimals), or nothing.
std::optional<std::int64_t> currencyOf(std::string_view amount);
// A JSON number's amount, rounded to the nearest ten-thousandth; nothing outside the range.
std::optional<std::int64_t> currencyFromDouble(double amount);

// A whole number in decimal, or nothing.
std::optional<std::int64_t> wholeNumberOf(std::string_view digits);

}  // namespace proptext::json

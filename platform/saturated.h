// Sums and differences of positions, sizes and measures that stop at the ends of int instead
// of overflowing: a file may give any of them any int.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

// The value, or the nearest end of int when it lies beyond.
constexpr int saturated(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

constexpr int saturatedSum(int a, int b) {
  return saturated(static_cast<std::int64_t>(a) + b);
}

constexpr int saturatedDifference(int a, int b) {
  return saturated(static_cast<std::int64_t>(a) - b);
}

// -a; INT_MIN has no negation within int and gives INT_MAX.
constexpr int saturatedNegation(int a) {
  return saturated(-static_cast<std::int64_t>(a));
}

}  // namespace platform

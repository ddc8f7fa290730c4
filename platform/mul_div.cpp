// MulDiv: a product divided by a number, rounded to the nearest.
#include "platform/mul_div.h"

#include <cstdint>
#include <limits>

namespace platform {
namespace {

// a * b / c rounded as MulDiv rounds; |a| and |b| are at most 2^31, so the product fits.
int mulDiv64(std::int64_t a, std::int64_t b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = a * b;
  std::int64_t quotient = product / c;
  const std::int64_t remainder = product % c;
  // A remainder of at least half the divisor rounds away from zero.
  const std::int64_t absRemainder = remainder < 0 ? -remainder : remainder;
  const std::int64_t absDivisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
  if (2 * absRemainder >= absDivisor) quotient += ((product < 0) != (c < 0)) ? -1 : 1;
  if (quotient < std::numeric_limits<int>::min() || quotient > std::numeric_limits<int>::max()) {
    return -1;
  }
  return static_cast<int>(quotient);
}

}  // namespace

int MulDiv(int a, int b, int c) {
  return mulDiv64(a, b, c);
}

int magnitudeMulDiv(int a, int b, int c) {
  const std::int64_t magnitude = a < 0 ? -static_cast<std::int64_t>(a) : a;
  return mulDiv64(magnitude, b, c);
}

}  // namespace platform

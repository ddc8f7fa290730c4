// MulDiv: rounding to the nearest, halves away from zero, the 64-bit product, the failures.
#include "platform/mul_div.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct MulDivCase {
  int a;
  int b;
  int c;
  int expected;
};

TEST(MulDivTest, RoundsToTheNearestWithHalvesAwayFromZero) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const MulDivCase cases[] = {
      {-11, 72, 96, -8},         // 8.25 points of a -11 font
      {10, 96, 72, 13},          // 13.33 pixels of 10 points
      {8, 13, 26, 4},            // exact
      {145, 13, 26, 73},         // 72.5
      {1, 1, 2, 1},              // 0.5
      {-1, 1, 2, -1},            // -0.5
      {1, -1, 2, -1},            // -0.5
      {2, 3, -4, -2},            // -1.5
      {-2, 3, -4, 2},            // 1.5
      {4, 1, 3, 1},              // 1.33
      {5, 1, 3, 2},              // 1.67
      {-5, 1, 3, -2},            // -1.67
      {7, 0, 5, 0},              // nothing to divide
      {kMax, kMax, kMax, kMax},  // the product needs 64 bits
      {7, 3, 0, -1},             // division by zero
      {kMax, 2, 1, -1},          // the result does not fit an int
  };
  for (const MulDivCase& c : cases) {
    EXPECT_EQ(platform::MulDiv(c.a, c.b, c.c), c.expected)
        << "MulDiv(" << c.a << ", " << c.b << ", " << c.c << ")";
  }
}

TEST(MulDivTest, TheMagnitudeOfEveryIntTheSmallestIncluded) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  const MulDivCase cases[] = {
      {-11, 6, 11, 6},            // the same as MulDiv(11, 6, 11)
      {11, 6, 11, 6},             // a positive value as it is
      {kMin, 6, 11, 1171354717},  // 2^31 * 6 / 11, which MulDiv(INT_MIN) could not be given
      {kMin, 1, 2, 1073741824},   // 2^31 / 2
      {kMin, 13, 11, -1},         // passes int, as MulDiv fails
      {kMax, 13, 11, -1},         //
      {kMin, 1, 0, -1},           // division by zero
  };
  for (const MulDivCase& c : cases) {
    EXPECT_EQ(platform::magnitudeMulDiv(c.a, c.b, c.c), c.expected)
        << "magnitudeMulDiv(" << c.a << ", " << c.b << ", " << c.c << ")";
  }
}

}  // namespace

// The platform's MulDiv gives what the system's MulDiv gives.
#include <windows.h>

#include <gtest/gtest.h>

#include <limits>

#include "platform/mul_div.h"

namespace {

TEST(MulDivWin32, ThePortableMulDivAgreesWithTheSystems) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const int values[] = {0,    1,     -1,     2,     -2,   3,     7,        -7,
                        11,   13,    26,     72,    96,   -96,   120,      145,
                        1000, 46341, -46341, 65536, kMax, -kMax, kMax / 2, -(kMax / 2)};
  for (int a : values) {
    for (int b : values) {
      for (int c : values) {
        // Systems differ on a result of -2^31: Wine refuses it with -1.
        if (platform::MulDiv(a, b, c) == std::numeric_limits<int>::min()) continue;
        ASSERT_EQ(platform::MulDiv(a, b, c), ::MulDiv(a, b, c))
            << "MulDiv(" << a << ", " << b << ", " << c << ")";
      }
    }
  }
}

}  // namespace

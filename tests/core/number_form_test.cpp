// The number form: how values are written, and which tokens convert back.
#include <pru/proptext/number_form.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/exception.h"

namespace {

using Limits = std::numeric_limits<double>;

// Checks the number form in both directions: formatNumber, appendNumber and appendWholeNumber
// write at most 15 significant digits, and parseNumber turns a token into a double or throws
// EConvertError. Most tests walk a table that pairs a value with its text. Writing drops digits
// beyond the 15th, so the test that goes both ways compares the written forms and allows a small
// difference between the values.
struct NumberCase {
  double value;
  const char* text;
};

// Up to 15 digits before the point are written plainly, and the exponent form starts at 1E15. On
// the small side 0.0001 is still plain and 0.00001 becomes 1E-5. Trailing zeros are dropped, and
// negative zero loses its sign while a negative NaN keeps it.
const NumberCase kNumberCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {0.5, "0.5"},
    {100, "100"},
    {-11.5, "-11.5"},
    {123.456, "123.456"},
    {123456789012345, "123456789012345"},  // 15 digits in full
    {999999999999999, "999999999999999"},
    {1e15, "1E15"},
    {1e20, "1E20"},
    {-1e16, "-1E16"},
    {0.001, "0.001"},
    {0.0001, "0.0001"},
    {0.00012345, "0.00012345"},
    {0.00001, "1E-5"},
    {1.5e-7, "1.5E-7"},
    {1234567890123456, "1.23456789012346E15"},
    // Exact ties at the 16th digit go away from zero, where to_chars would go to even.
    {1000000000000005, "1.00000000000001E15"},
    {-1000000000000005, "-1.00000000000001E15"},
    {12345678901234.25, "12345678901234.3"},
    {999999999999999.5, "1E15"},  // the carry runs through every digit
    {0.1 + 0.2, "0.3"},
    {1.0 / 3, "0.333333333333333"},
    {2.0 / 3, "0.666666666666667"},
    {-2.0 / 3 * 1e-10, "-6.66666666666667E-11"},
    {static_cast<double>(0.1f), "0.100000001490116"},
    {Limits::max(), "1.79769313486232E308"},
    {Limits::min(), "2.2250738585072E-308"},
    {Limits::denorm_min(), "4.94065645841247E-324"},  // its shortest form would be 5E-324
    {Limits::infinity(), "INF"},
    {-Limits::infinity(), "-INF"},
    {Limits::quiet_NaN(), "NAN"},
    {-Limits::quiet_NaN(), "-NAN"},
};

TEST(NumberForm, WritesEachCase) {
  for (const NumberCase& c : kNumberCases) {
    // Comparing texts lets the NaN rows pass, as a NaN is not equal even to itself.
    EXPECT_EQ(pru::proptext::formatNumber(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberForm, AppendsToWhatIsThere) {
  std::string out = "Left = ";
  pru::proptext::appendNumber(out, 1.5);
  EXPECT_EQ(out, "Left = 1.5");
}

struct WholeCase {
  std::int64_t value;
  const char* text;
};

TEST(NumberForm, WritesWholeNumbersFromTheirExactDigits) {
  // The 16th digit decides the rounding: 999999999999999500 has fifteen nines and then a 5, so the
  // carry runs through and gives 1E18. The smallest int64 is a case of its own because its
  // magnitude, 2^63, does not fit an int64 and cannot be had by negating the value.
  const WholeCase cases[] = {
      {0, "0"},
      {15000, "15000"},
      {-1, "-1"},
      {123456789012345, "123456789012345"},
      {10000000000000000, "1E16"},
      // As a double this would be ...454976 and round down.
      {1234567890123455000, "1.23456789012346E18"},
      {999999999999999500, "1E18"},
      {std::numeric_limits<std::int64_t>::max(), "9.22337203685478E18"},
      {std::numeric_limits<std::int64_t>::min(), "-9.22337203685478E18"},
  };
  for (const WholeCase& c : cases) {
    std::string out;
    pru::proptext::appendWholeNumber(out, c.value);
    EXPECT_EQ(out, c.text) << "value " << c.value;
  }
}

struct ParseCase {
  const char* token;
  double value;
};

TEST(NumberForm, ParsesTokens) {
  const ParseCase cases[] = {
      {"1.5", 1.5},
      {"-2E-3", -0.002},
      {"2e+3", 2000},
      {"1.", 1},
      {"-.5", -0.5},
      {"00012", 12},
      {"1.00000000000001E15", 1000000000000010},
      {"1.7976931348623157e308", Limits::max()},
      {"4.9406564584124654e-324", Limits::denorm_min()},  // subnormal values convert
      {"1e-310", 1e-310},
      {"1e-400", 0},  // below the smallest double: zero
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(pru::proptext::parseNumber(c.token), c.value) << c.token;
  }
  // Signs need their own check, since the == in the loop above takes -0 and 0 as equal. A value
  // too small for a double still keeps its minus sign.
  EXPECT_TRUE(std::signbit(pru::proptext::parseNumber("-1e-400")));
  EXPECT_TRUE(std::signbit(pru::proptext::parseNumber("-0")));
}

TEST(NumberForm, WrittenNumbersReadBackToFifteenDigits) {
  for (double value : {0.5, 123.456, 1e-5, 1.5e-7, 1e15, 1234567890123456.0, 1.0 / 3}) {
    const double back = pru::proptext::parseNumber(pru::proptext::formatNumber(value));
    EXPECT_EQ(pru::proptext::formatNumber(back), pru::proptext::formatNumber(value));
    // Rounding to 15 digits moves a value by at most 5e-15 of its size. 1234567890123456 is
    // written as 1.23456789012346E15 and comes back 4 higher, where the tolerance is about 12.
    EXPECT_NEAR(back, value, std::fabs(value) * 1e-14);
  }
}

TEST(NumberForm, RefusesTokensThatDoNotConvert) {
  // The whole token has to convert, so blanks, a decimal comma and a type letter as in 1.5s are
  // all refused. A bare .5 is refused although -.5 converts. Too large a value is an error, while
  // too small a one becomes zero.
  const char* const tokens[] = {"1.2.3", "1e",  "5-3",  "-",     "",       "1e+",
                                ".5",    "+1",  "inf",  "nan",   "1.5s",   " 1",
                                "1 ",    "1,5", "0x10", "1e400", "-1e400", "1.8e308"};
  for (const char* token : tokens) {
    try {
      pru::proptext::parseNumber(token);
      ADD_FAILURE() << "converted: " << token;
    } catch (const platform::EConvertError& e) {
      EXPECT_EQ(e.message(), "'" + std::string(token) + "' is not a valid floating point value");
      EXPECT_EQ(e.className(), "EConvertError");
    }
  }
}

TEST(NumberForm, TheLargestValueReadsBackFromItsWrittenForm) {
  // Rounded to 15 digits the largest double overshoots the range; its written form must
  // still read, as the largest double, and anything beyond it must not.
  const double max = std::numeric_limits<double>::max();
  ASSERT_EQ(pru::proptext::formatNumber(max), "1.79769313486232E308");
  EXPECT_EQ(pru::proptext::parseNumber("1.79769313486232E308"), max);
  EXPECT_EQ(pru::proptext::parseNumber("-1.79769313486232E308"), -max);
  // The same value with its digits and exponent split differently, so the limit must go by the
  // value and not by the spelling of the token.
  EXPECT_EQ(pru::proptext::parseNumber("179769313486232000E291"), max);
  // One more in the 15th digit is already out of range.
  EXPECT_THROW(pru::proptext::parseNumber("1.79769313486233E308"), platform::EConvertError);
  EXPECT_THROW(pru::proptext::parseNumber("1.8E308"), platform::EConvertError);
  // The exponent is one below the int64 maximum, and the second digit before the point adds one
  // more. The sum must not wrap round into an acceptable exponent.
  EXPECT_THROW(pru::proptext::parseNumber("10E9223372036854775806"), platform::EConvertError);
}

TEST(NumberForm, NamesTheTokenInTheMessage) {
  try {
    pru::proptext::parseNumber("1.2.3");
    FAIL() << "converted";
  } catch (const platform::EConvertError& e) {
    // The message quotes the token whole, not just the rest from the second point on.
    EXPECT_EQ(e.message(), "'1.2.3' is not a valid floating point value");
  }
}

}  // namespace

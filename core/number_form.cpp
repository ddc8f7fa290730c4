// The number form of property text: 15 significant digits, "." always, no locale involved.
#include <pru/proptext/number_form.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include <pru/proptext/exception.h>
#include <pru/proptext/messages.h>

namespace pru::proptext {
namespace {

constexpr int kSignificantDigits = 15;
// The exponent form is used when the value's decimal exponent E lies outside this range.
constexpr int kMaxFixedExponent = 15;
constexpr int kMinFixedExponent = -3;
// 25 significant digits: enough to tell how the exact value rounds, unless the ten digits after
// the 15th read 5000000000, which may be an exact tie or may only have been rounded to one.
constexpr int kCheckPrecision = 24;
constexpr std::string_view kTieLookalike = "5000000000";
// The exact decimal value of a double has at most 767 significant digits.
constexpr int kExactPrecision = 770;

// At most 15 decimal digits d1..dk, no trailing zero, and E such that the value is
// 0.d1..dk times 10 to the power E.
struct RoundedDigits {
  char digits[kSignificantDigits];
  int count = 0;
  int exponent = 0;
};

// The digits and exponent of std::to_chars' scientific form "d.ddde+XX" of a positive value.
// The digits are moved together in place, over the point.
struct Scientific {
  const char* digits;
  int count;
  int exponent;
};

Scientific splitScientific(char* first, char* last) {
  char* e = std::find(first, last, 'e');
  Scientific s{first, static_cast<int>(e - first), 0};
  if (s.count > 1) {  // "d.ddd": move the first digit onto the point
    first[1] = first[0];
    s.digits = first + 1;
    s.count -= 1;
  }
  const char* exponent = e + 1;
  if (*exponent == '+') ++exponent;
  std::from_chars(exponent, last, s.exponent);
  return s;
}

// Rounds to 15 significant digits, halves away from zero: only the 16th digit decides, since
// the digits are exact (or rounded far enough behind the 16th that its verdict stands).
RoundedDigits roundDigits(const Scientific& s) {
  RoundedDigits r;
  r.exponent = s.exponent + 1;
  int n = std::min(s.count, kSignificantDigits);
  std::memcpy(r.digits, s.digits, static_cast<std::size_t>(n));
  if (s.count > kSignificantDigits && s.digits[kSignificantDigits] >= '5') {
    int i = n - 1;
    while (i >= 0 && r.digits[i] == '9') r.digits[i--] = '0';
    if (i >= 0) {
      ++r.digits[i];
    } else {  // 999...9 became 1000...0
      r.digits[0] = '1';
      ++r.exponent;
    }
  }
  while (n > 0 && r.digits[n - 1] == '0') --n;
  r.count = n;
  return r;
}

char* writeDigits(char* p, bool negative, const RoundedDigits& r) {
  const int k = r.count;
  const int e = r.exponent;
  if (negative) *p++ = '-';
  if (k == 0) {
    *p++ = '0';
  } else if (e > kMaxFixedExponent || e < kMinFixedExponent) {
    *p++ = r.digits[0];
    if (k > 1) {
      *p++ = '.';
      p = std::copy(r.digits + 1, r.digits + k, p);
    }
    *p++ = 'E';
    // The exponent has at most three digits and a sign.
    p = std::to_chars(p, p + 4, e - 1).ptr;
  } else if (e <= 0) {
    *p++ = '0';
    *p++ = '.';
    p = std::fill_n(p, -e, '0');
    p = std::copy(r.digits, r.digits + k, p);
  } else if (k <= e) {
    p = std::copy(r.digits, r.digits + k, p);
    p = std::fill_n(p, e - k, '0');
  } else {
    p = std::copy(r.digits, r.digits + e, p);
    *p++ = '.';
    p = std::copy(r.digits + e, r.digits + k, p);
  }
  return p;
}

// The 15-digit rounding of a positive finite value.
RoundedDigits roundValue(double magnitude) {
  // A normal value whose shortest round-trip form has at most 15 digits lies far closer to that
  // form than half the 15-digit spacing, so the form is its rounding. Subnormal values have too
  // few bits for that to hold.
  char shortest[32];
  auto done =
      std::to_chars(shortest, shortest + sizeof shortest, magnitude, std::chars_format::scientific);
  Scientific s = splitScientific(shortest, done.ptr);
  if (s.count <= kSignificantDigits && magnitude >= std::numeric_limits<double>::min()) {
    return roundDigits(s);
  }

  char longer[48];
  done = std::to_chars(longer, longer + sizeof longer, magnitude, std::chars_format::scientific,
                       kCheckPrecision);
  s = splitScientific(longer, done.ptr);
  if (std::string_view(s.digits + kSignificantDigits, kTieLookalike.size()) != kTieLookalike) {
    return roundDigits(s);
  }

  char exact[kExactPrecision + 16];
  done = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific,
                       kExactPrecision);
  return roundDigits(splitScientific(exact, done.ptr));
}

[[noreturn]] void throwNotAFloat(std::string_view token) {
  const std::string_view pattern = kNotAFloat;
  const std::size_t at = pattern.find("%s");
  std::string message(pattern.substr(0, at));
  message.append(token).append(pattern.substr(at + 2));
  throw EConvertError(std::move(message));
}

// What the floating-point token may hold: it begins like a decimal integer, then digits,
// points, exponent letters and signs follow.
bool hasTokenForm(std::string_view token) {
  if (token.empty()) return false;
  if (token[0] != '-' && (token[0] < '0' || token[0] > '9')) return false;
  return std::all_of(token.begin(), token.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == 'e' || c == '+' || c == '-';
  });
}

// For a well-formed number out of the double range: whether it lies below the smallest
// double (rather than above the largest), judged by its decimal order of magnitude.
bool isBelowRange(std::string_view token) {
  constexpr long long kSaturation = 1'000'000'000'000'000LL;
  std::size_t i = token[0] == '-' ? 1 : 0;
  long long order = 0;  // the value lies in [10^(order-1), 10^order) before the exponent
  bool seenPoint = false;
  bool seenNonZero = false;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    const char c = token[i];
    if (c == '.') {
      seenPoint = true;
    } else if (seenNonZero) {
      if (!seenPoint) ++order;
    } else if (c != '0') {
      seenNonZero = true;
      if (!seenPoint) order = 1;
    } else if (seenPoint) {
      --order;
    }
  }
  long long exponent = 0;
  bool negativeExponent = false;
  for (++i; i < token.size(); ++i) {
    const char c = token[i];
    if (c == '-') {
      negativeExponent = true;
    } else if (c >= '0' && c <= '9') {
      exponent = std::min(exponent * 10 + (c - '0'), kSaturation);
    }
  }
  return order + (negativeExponent ? -exponent : exponent) <= 0;
}

}  // namespace

char* writeNumber(char* at, double value) {
  constexpr std::string_view kNan = "NAN";
  constexpr std::string_view kInf = "INF";
  if (std::isnan(value) || std::isinf(value)) {
    if (std::signbit(value)) *at++ = '-';
    const std::string_view word = std::isnan(value) ? kNan : kInf;
    return std::copy(word.begin(), word.end(), at);
  }
  if (value == 0) {
    *at++ = '0';
    return at;
  }
  return writeDigits(at, value < 0, roundValue(std::fabs(value)));
}

void appendNumber(std::string& out, double value) {
  char buffer[kMaxNumberLength];
  out.append(buffer, writeNumber(buffer, value));
}

std::string formatNumber(double value) {
  std::string out;
  appendNumber(out, value);
  return out;
}

char* writeWholeNumber(char* at, std::int64_t value) {
  if (value == 0) {
    *at++ = '0';
    return at;
  }
  const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, magnitude);
  const int count = static_cast<int>(done.ptr - digits);
  return writeDigits(at, value < 0, roundDigits(Scientific{digits, count, count - 1}));
}

void appendWholeNumber(std::string& out, std::int64_t value) {
  char buffer[kMaxNumberLength];
  out.append(buffer, writeWholeNumber(buffer, value));
}

namespace {

// Whether a token too large for a double is still no larger than the largest finite double
// as the number form writes it, 1.79769313486232E308: rounded to 15 digits it overshoots the
// double's range, and must read back as the largest finite value rather than fail.
bool isWrittenMaximum(std::string_view token) {
  constexpr std::string_view kMaxDigits = "179769313486232";  // 0.179769313486232 x 10^309
  constexpr long kMaxExponent = 309;
  std::string digits;
  long fractionDigits = 0;
  bool afterPoint = false;
  std::size_t i = token[0] == '-' ? 1 : 0;
  for (; i < token.size() && token[i] != 'E' && token[i] != 'e'; ++i) {
    if (token[i] == '.') {
      afterPoint = true;
      continue;
    }
    if (afterPoint) ++fractionDigits;
    if (!digits.empty() || token[i] != '0') digits += token[i];
  }
  long exponent = 0;
  if (i < token.size()) {
    const char* first = token.data() + i + 1;
    if (first < token.data() + token.size() && *first == '+') ++first;
    if (std::from_chars(first, token.data() + token.size(), exponent).ec != std::errc{} ||
        exponent > 100000 || exponent < -100000) {
      return false;
    }
  }
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    --fractionDigits;
  }
  const long scale = static_cast<long>(digits.size()) + exponent - fractionDigits;
  return scale == kMaxExponent && digits <= kMaxDigits;
}

}  // namespace

double parseNumber(std::string_view token) {
  if (!hasTokenForm(token)) throwNotAFloat(token);
  const char* last = token.data() + token.size();
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), last, value, std::chars_format::general);
  if (end != last) throwNotAFloat(token);
  if (error == std::errc::result_out_of_range && isBelowRange(token)) {
    return token[0] == '-' ? -0.0 : 0.0;
  }
  if (error == std::errc::result_out_of_range && isWrittenMaximum(token)) {
    return token[0] == '-' ? -std::numeric_limits<double>::max()
                           : std::numeric_limits<double>::max();
  }
  if (error != std::errc{}) throwNotAFloat(token);
  return value;
}

}  // namespace pru::proptext

// Converts between UTF-16 and UTF-8, refusing what is not well formed.
#include "tools/proptext/json/utf16.h"

#include <cstdint>

#include <pru/proptext/code_page.h>

namespace proptext::json {
namespace {

// Converts in both directions and reports malformed input through the result: appendUtf8 returns
// false for a surrogate without its partner, utf16Of returns nothing for invalid UTF-8. Both use
// the two surrogate tests here.
bool isHigh(char32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

bool appendUtf8(std::string& out, std::u16string_view units) {
  const std::size_t before = out.size();
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    if (isHigh(u) && i + 1 < units.size() && isLow(units[i + 1])) {
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      pru::proptext::appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (isHigh(u) || isLow(u)) {
      // Takes back what this call appended, so the caller finds out unchanged.
      out.resize(before);
      return false;
    } else {
      pru::proptext::appendUtf8(out, u);
    }
  }
  return true;
}

std::optional<std::u16string> utf16Of(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int more = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      more = 1, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      more = 2, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      more = 3, c = b & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    // Guards the reads below against a sequence cut off by the end.
    if (utf8.size() - i <= static_cast<std::size_t>(more)) return std::nullopt;
    for (int k = 1; k <= more; ++k) {
      const auto t = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((t & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (t & 0x3F);
    }
    // least refuses overlong forms: C0 80 decodes to 0, below 0x80.
    if (c < least || c > 0x10FFFF || isHigh(c) || isLow(c)) return std::nullopt;
    if (c >= 0x10000) {
      // Less 0x10000, twenty bits remain: the upper ten go into the high surrogate, the lower ten
      // into the low.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += 1 + static_cast<std::size_t>(more);
  }
  return out;
}

}  // namespace proptext::json

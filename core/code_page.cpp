// Windows-1252 as the system's single-byte code page, with '?' for what it lacks.
#include <pru/proptext/code_page.h>

// The Windows program uses the system's own code page instead (backends/win32).
#ifndef _WIN32

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pru::proptext {
namespace {

// Bytes 0x80 to 0x9F of Windows-1252. The five bytes that the code page leaves undefined
// map to the C1 control character of the same value, so that every byte survives a round trip.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::array<char16_t, 256> makeTable() {
  std::array<char16_t, 256> table{};
  for (std::size_t b = 0; b < 256; ++b) {
    table[b] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<char16_t>(b);
  }
  return table;
}

int unicodeToAnsiByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return 0x80 + i;
  }
  return -1;
}

}  // namespace

char ansiReplacementChar() {
  return '?';
}

const std::array<char16_t, 256>& ansiToUnicodeTable() {
  static const std::array<char16_t, 256> table = makeTable();
  return table;
}

bool singleByteAnsiCodePage() {
  return true;
}

std::u16string ansiToUnicode(std::string_view text) {
  const auto& table = ansiToUnicodeTable();
  std::u16string out(text.size(), u'\0');
  const char* in = text.data();
  char16_t* to = out.data();
  std::size_t i = 0;
#if defined(__SSE2__)
  // ASCII, 16 bytes at a time: each byte is its own character.
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    if (_mm_movemask_epi8(bytes) != 0) {
      for (std::size_t k = i; k < i + 16; ++k) to[k] = table[static_cast<unsigned char>(in[k])];
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(bytes, zero));
  }
#endif
  for (; i < text.size(); ++i) to[i] = table[static_cast<unsigned char>(in[i])];
  return out;
}

std::string unicodeToAnsi(std::u16string_view text) {
  std::string out;
  appendUnicodeAsAnsi(out, text);
  return out;
}

bool appendUnicodeAsAnsi(std::string& out, std::u16string_view text) {
  const std::size_t start = out.size();
  out.resize(start + text.size());
  char* to = out.data() + start;
  const char16_t* in = text.data();
  bool held = true;
  std::size_t i = 0;
  while (i < text.size()) {
#if defined(__SSE2__)
    // ASCII, 8 characters at a time.
    if (i + 8 <= text.size()) {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const __m128i high = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(units, units));
        to += 8;
        i += 8;
        continue;
      }
    }
#endif
    const char16_t c = in[i++];
    const int b = unicodeToAnsiByte(c);
    if (b >= 0) {
      *to++ = static_cast<char>(b);
      continue;
    }
    // A surrogate pair is one character, and becomes one replacement character.
    if (c >= 0xD800 && c < 0xDC00 && i < text.size() && in[i] >= 0xDC00 && in[i] < 0xE000) ++i;
    *to++ = ansiReplacementChar();
    held = false;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return held;
}

std::string utf8ToAnsi(std::string_view text) {
  std::u16string wide;
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) {
      wide += u'?';
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : (b & (0x3Fu >> extra));
    for (int k = 1; k <= extra; ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    if (c >= 0x10000) {
      wide += u'?';
    } else {
      wide += static_cast<char16_t>(c);
    }
  }
  return unicodeToAnsi(wide);
}

std::string ansiToUtf8(std::string_view text) {
  const auto& table = ansiToUnicodeTable();
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) appendUtf8(out, table[static_cast<unsigned char>(ch)]);
  return out;
}

}  // namespace pru::proptext

#endif  // _WIN32

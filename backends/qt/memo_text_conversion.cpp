// The memo's text between the program's single-byte text and the editor's paragraphs: blocks
// of plain ASCII go through 16 or 8 characters at a time, the rest character by character.
#include "backends/qt/memo_text_conversion.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>

#include <pru/proptext/code_page.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace backends::qt {
namespace {

constexpr char16_t kSoftHyphen = 0x00AD;

struct Printable {
  std::bitset<256> below256;
  std::vector<char16_t> all;  // in order
};

const Printable& printable() {
  static const Printable set = [] {
    Printable p;
    const std::array<char16_t, 256>& table = pru::proptext::ansiToUnicodeTable();
    for (int b = 0x20; b < 0x100; ++b) {
      const char16_t c = table[static_cast<std::size_t>(b)];
      if (c == kSoftHyphen || !QChar(c).isPrint()) continue;
      if (c < 0x100) p.below256.set(c);
      p.all.push_back(c);
    }
    std::sort(p.all.begin(), p.all.end());
    return p;
  }();
  return set;
}

bool isPrintable(char16_t c) {
  const Printable& p = printable();
  if (c < 0x100) return p.below256.test(c);
  return std::binary_search(p.all.begin(), p.all.end(), c);
}

}  // namespace

QString paragraphsOf(std::string_view ansi) {
  const std::array<char16_t, 256>& table = pru::proptext::ansiToUnicodeTable();
  QString out(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
  auto* const start = reinterpret_cast<char16_t*>(out.data());
  char16_t* to = start;
  const char* p = ansi.data();
  const char* const end = p + ansi.size();
  while (p < end) {
#if defined(__SSE2__)
    // Sixteen bytes widened at once; a CR or a byte beyond ASCII stops the block there. The
    // output never runs ahead of the input, so the whole block fits where it is stored.
    if (end - p >= 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const auto special = static_cast<unsigned>(
          _mm_movemask_epi8(bytes) | _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
      const __m128i zero = _mm_setzero_si128();
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(bytes, zero));
      const int plain = special == 0 ? 16 : std::countr_zero(special);
      p += plain;
      to += plain;
      if (plain == 16) continue;
    }
#endif
    const auto byte = static_cast<unsigned char>(*p++);
    if (byte == '\r') {
      *to++ = u'\n';
      if (p < end && *p == '\n') ++p;
    } else {
      *to++ = table[byte];
    }
  }
  out.resize(to - start);
  return out;
}

void appendProgramText(std::string& out, QStringView paragraph) {
  for (;;) {
    const qsizetype separator = paragraph.indexOf(QChar(kLineSeparator));
    const QStringView piece = separator < 0 ? paragraph : paragraph.first(separator);
    pru::proptext::appendUnicodeAsAnsi(
        out, std::u16string_view(reinterpret_cast<const char16_t*>(piece.utf16()),
                                 static_cast<std::size_t>(piece.size())));
    if (separator < 0) return;
    out.append("\r\n", 2);
    paragraph = paragraph.sliced(separator + 1);
  }
}

bool allPrintable(QStringView text) {
  const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
  const char16_t* const end = p + text.size();
#if defined(__SSE2__)
  // Eight characters at a time while they are printable ASCII (a code from 0x8000 on counts
  // as negative, so below the space, and is looked at on its own).
  for (; end - p >= 8; p += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi16(units, _mm_set1_epi16(0x20)),
                                         _mm_cmpgt_epi16(units, _mm_set1_epi16(0x7E)));
    if (_mm_movemask_epi8(outside) == 0) continue;
    for (int i = 0; i < 8; ++i) {
      if (!isPrintable(p[i])) return false;
    }
  }
#endif
  for (; p < end; ++p) {
    if (!isPrintable(*p)) return false;
  }
  return true;
}

const std::vector<char16_t>& printableCharacters() {
  return printable().all;
}

}  // namespace backends::qt

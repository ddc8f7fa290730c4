// Runs of one class of bytes: blanks, identifier characters, and quoted runs sixteen at a time;
// and where a text token ends.
#pragma once

#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PRU_TEXT_SCAN_SSE2 1
#endif

#include "reader/char_classes.h"

namespace pru::proptext {

// Blanks and identifiers are short runs, for which a byte at a time is the faster.
[[gnu::always_inline]] inline const char* skipBlankBytes(const char* p, const char* end) {
  while (p < end && hasClass(*p, kBlank)) ++p;
  return p;
}
[[gnu::always_inline]] inline const char* skipIdentifierBytes(const char* p, const char* end) {
  while (p < end && hasClass(*p, kIdentChar)) ++p;
  return p;
}

// The first quote, CR, LF or NUL, where a quoted run stops, or end. Texts are long enough
// that looking at sixteen bytes at once pays.
[[gnu::always_inline]] inline const char* skipQuotedBytes(const char* p, const char* end) {
#if PRU_TEXT_SCAN_SSE2
  const __m128i quote = _mm_set1_epi8('\'');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128();
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stops =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, cr)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, nul)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 16;
  }
#endif
  while (p < end && !hasClass(*p, kQuotedStop)) ++p;
  return p;
}

// The end of the text token at p: quoted parts and # codes with nothing between them, two
// quotes in a row inside a part standing for one. nullptr where a quoted part meets CR, LF,
// NUL or the end before its closing quote.
inline const char* textTokenEnd(const char* p, const char* end) {
  for (;;) {
    if (p < end && *p == '\'') {
      ++p;
      for (;;) {
        p = skipQuotedBytes(p, end);
        if (p == end || *p != '\'') return nullptr;
        if (p + 1 < end && p[1] == '\'') {  // two quotes in a row stand for one
          p += 2;
          continue;
        }
        ++p;
        break;
      }
    } else if (p < end && *p == '#') {
      ++p;
      while (p < end && hasClass(*p, kDigit)) ++p;
    } else {
      return p;
    }
  }
}

}  // namespace pru::proptext

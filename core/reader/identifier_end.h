// Where an identifier ends: sixteen bytes classified at once, for the reader's second stage.
#pragma once

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PRU_IDENTIFIER_END_SSE2 1
#endif

#include "reader/char_classes.h"

namespace pru::proptext {

#if PRU_IDENTIFIER_END_SSE2
// The decimal digits among 16 bytes, and the letters, digits and underscores: all ones where.
// Signed compares: bytes from 128 up are negative and fall outside every range here.
[[gnu::always_inline]] inline __m128i digitBytes(__m128i v) {
  return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                       _mm_cmpgt_epi8(_mm_set1_epi8('9' + 1), v));
}
[[gnu::always_inline]] inline __m128i identifierBytes(__m128i v, __m128i digits) {
  const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
  const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                       _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), lower));
  return _mm_or_si128(_mm_or_si128(letter, digits), _mm_cmpeq_epi8(v, _mm_set1_epi8('_')));
}
#endif

// The first byte from p on that is no letter, digit or underscore, or end. Most names are
// shorter than sixteen bytes, so one compare usually finds the end without a branch per byte.
[[gnu::always_inline]] inline const char* identifierEnd(const char* p, const char* end) {
#if PRU_IDENTIFIER_END_SSE2
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto stops =
        static_cast<unsigned>(~_mm_movemask_epi8(identifierBytes(v, digitBytes(v))) & 0xFFFF);
    if (stops != 0) return p + std::countr_zero(stops);
    p += 16;
  }
#endif
  while (p < end && hasClass(*p, kIdentChar)) ++p;
  return p;
}

}  // namespace pru::proptext

// Binary data's runs of hexadecimal digits, sixteen bytes at a time: where one ends, and its
// pairs as bytes.
#pragma once

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PRU_HEX_RUN_SSE2 1
#endif

#include "reader/char_classes.h"

namespace pru::proptext {

// The first byte from p on that is no hexadecimal digit, or end.
inline const char* hexRunEnd(const char* p, const char* end) {
#if PRU_HEX_RUN_SSE2
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed compares: bytes from 128 up are negative and fall outside both ranges.
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                        _mm_cmpgt_epi8(_mm_set1_epi8('9' + 1), v));
    const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                         _mm_cmpgt_epi8(_mm_set1_epi8('f' + 1), lower));
    const auto stops =
        static_cast<unsigned>(~_mm_movemask_epi8(_mm_or_si128(digit, letter)) & 0xFFFF);
    if (stops != 0) return p + std::countr_zero(stops);
    p += 16;
  }
#endif
  while (p < end && hasClass(*p, kHexDigit)) ++p;
  return p;
}

// Writes the bytes of the pairs of hexadecimal digits [p, end), an even number of them, high
// half first, and returns the end of what it wrote.
inline char* decodeHexPairs(const char* p, const char* end, char* out) {
#if PRU_HEX_RUN_SSE2
  for (; end - p >= 16; p += 16, out += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // A digit's value is its byte less '0'; a letter's, its lower case less 'a' - 10.
    const __m128i digit = _mm_cmpgt_epi8(_mm_set1_epi8('9' + 1), v);
    const __m128i values = _mm_or_si128(
        _mm_and_si128(digit, _mm_sub_epi8(v, _mm_set1_epi8('0'))),
        _mm_andnot_si128(
            digit, _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a' - 10))));
    // Each 16-bit lane holds a pair, its first digit low: high half << 4 | low half.
    const __m128i bytes = _mm_or_si128(
        _mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0xFF)), 4), _mm_srli_epi16(values, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(bytes, bytes));
  }
#endif
  for (; p < end; p += 2) *out++ = static_cast<char>(hexValue(p[0]) << 4 | hexValue(p[1]));
  return out;
}

}  // namespace pru::proptext

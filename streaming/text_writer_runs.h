// The writer's quoted runs found and copied a block at a time: 8 UTF-16 units or 16 bytes of
// the code page per step, where the characters are printable ASCII other than the quote.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace streaming::text_runs {

// A character that a quoted run holds as it is; every other one is written as a # code.
constexpr bool isRunChar(char16_t c) {
  return c >= 32 && c <= 127 && c != '\'';
}
// A byte of the code page that stands for itself in a run (its character is the same ASCII).
constexpr bool isRunByte(char b) {
  return isRunChar(static_cast<unsigned char>(b));
}

// How many of the n characters at p, from the first, are run characters.
inline std::size_t leadingRun(const char16_t* p, std::size_t n) {
  std::size_t run = 0;
#if defined(__SSE2__)
  // A unit from 0x8000 on is negative here, so below the blank: not a run character.
  for (; n - run >= 8; run += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + run));
    const __m128i outside =
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(units, _mm_set1_epi16(32)),
                                  _mm_cmpgt_epi16(units, _mm_set1_epi16(127))),
                     _mm_cmpeq_epi16(units, _mm_set1_epi16('\'')));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(outside));
    if (mask != 0) return run + static_cast<std::size_t>(std::countr_zero(mask)) / 2;
  }
#endif
  while (run < n && isRunChar(p[run])) ++run;
  return run;
}

inline std::size_t leadingRun(const char* p, std::size_t n) {
  std::size_t run = 0;
#if defined(__SSE2__)
  // A byte from 0x80 on is negative here, so below the blank.
  for (; n - run >= 16; run += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + run));
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(32)),
                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(outside));
    if (mask != 0) return run + static_cast<std::size_t>(std::countr_zero(mask));
  }
#endif
  while (run < n && isRunByte(p[run])) ++run;
  return run;
}

// Copies n run characters to out, one byte each; returns the end.
inline char* copyRun(char* out, const char16_t* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; n - i >= 8; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
  }
#endif
  for (; i < n; ++i) out[i] = static_cast<char>(p[i]);
  return out + n;
}

inline char* copyRun(char* out, const char* p, std::size_t n) {
  std::memcpy(out, p, n);
  return out + n;
}

}  // namespace streaming::text_runs

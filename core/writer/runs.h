// The writer's quoted runs found and copied a block at a time: 8 UTF-16 units or 16 bytes of
// the code page per step, where the characters are printable ASCII other than the quote. A
// range that does not fill whole blocks ends with a block that overlaps the one before it, so
// that nothing outside the range is read or written.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pru::proptext::text_runs {

// A character that a quoted run holds as it is; every other one is written as a # code.
constexpr bool isRunChar(char16_t c) {
  return c >= 32 && c <= 127 && c != '\'';
}
// The value of a UTF-16 unit, or of a byte of the code page.
constexpr char16_t unitOf(char16_t c) {
  return c;
}
constexpr char16_t unitOf(char b) {
  return static_cast<unsigned char>(b);
}

#if defined(__SSE2__)
// Bit i set when byte i of the 16 is no run byte. A byte from 0x80 on is negative here, so
// below the blank.
inline unsigned outsideRun(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(32)),
                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')));
  return static_cast<unsigned>(_mm_movemask_epi8(outside));
}

// Bit i set when unit i of the 8 is no run character. A unit from 0x8000 on is negative here.
inline unsigned outsideRun(const char16_t* p) {
  const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i outside = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(units, _mm_set1_epi16(32)),
                                                    _mm_cmpgt_epi16(units, _mm_set1_epi16(127))),
                                       _mm_cmpeq_epi16(units, _mm_set1_epi16('\'')));
  // One bit a unit: the low byte's of each pair.
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(outside, _mm_setzero_si128())));
}
#endif

// How many of the n characters at p, from the first, are run characters.
template <typename Char>
[[gnu::always_inline]] inline std::size_t leadingRun(const Char* p, std::size_t n) {
  std::size_t run = 0;
#if defined(__SSE2__)
  constexpr std::size_t kBlock = 16 / sizeof(Char);
  if (n >= kBlock) {
    for (; n - run > kBlock; run += kBlock) {
      if (const unsigned mask = outsideRun(p + run))
        return run + static_cast<std::size_t>(std::countr_zero(mask));
    }
    // The last block ends where the range does; its first lanes were looked at already.
    const unsigned mask = outsideRun(p + n - kBlock) >> (kBlock - (n - run));
    return mask != 0 ? run + static_cast<std::size_t>(std::countr_zero(mask)) : n;
  }
#endif
  while (run < n && isRunChar(unitOf(p[run]))) ++run;
  return run;
}

// A line of at most 64 characters held as bytes, so that its runs are copied a block at a
// time however long they are: each run character is its byte, and the buffer reaches a block
// of 64 beyond the line's end.
struct LineBytes {
  static constexpr std::size_t kLine = 64;
  alignas(16) char bytes[2 * kLine];
};

// Fills the line's bytes from the n characters at p (at most 64; for a UTF-16 unit its low
// byte, which for a run character is the character) and returns the mask of the characters
// that are no run characters, bit i for character i.
template <typename Char>
std::uint64_t loadLine(const Char* p, std::size_t n, LineBytes& line) {
  std::uint64_t mask = 0;
  std::size_t at = 0;
#if defined(__SSE2__)
  constexpr std::size_t kBlock = 16 / sizeof(Char);
  const auto store = [&](std::size_t from) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
    if constexpr (sizeof(Char) == 1) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(line.bytes + from), block);
    } else {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(line.bytes + from),
                       _mm_packus_epi16(block, block));
    }
  };
  if (n >= kBlock) {
    for (; n - at >= kBlock; at += kBlock) {
      store(at);
      mask |= std::uint64_t{outsideRun(p + at)} << at;
    }
    if (at < n) {
      // The last block ends where the line does; its first lanes were looked at already.
      store(n - kBlock);
      mask |= std::uint64_t{outsideRun(p + n - kBlock) >> (kBlock - (n - at))} << at;
    }
    return mask;
  }
#endif
  for (; at < n; ++at) {
    line.bytes[at] = static_cast<char>(p[at]);
    mask |= std::uint64_t{!isRunChar(unitOf(p[at]))} << at;
  }
  return mask;
}

// Copies the run that begins at byte `from` of the line to out, as 64 bytes whatever its
// length: out must have room for 64, of which only the run's count.
inline void putRun(char* out, const LineBytes& line, std::size_t from) {
#if defined(__SSE2__)
  for (std::size_t i = 0; i < LineBytes::kLine; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.bytes + from + i)));
  }
#else
  std::memcpy(out, line.bytes + from, LineBytes::kLine);
#endif
}

// Copies n bytes to out, short ones without a call: two copies that may overlap, of 16, 8 or
// 4 bytes, each within the source and the target. Returns the end.
inline char* copyBytes(char* out, const char* p, std::size_t n) {
  if (n > 64) {
    std::memcpy(out, p, n);
    return out + n;
  }
#if defined(__SSE2__)
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 16),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)));
    return out + n;
  }
#endif
  const auto pair = [&](auto word) {
    constexpr std::size_t k = sizeof word;
    decltype(word) last;
    std::memcpy(&word, p, k);
    std::memcpy(&last, p + n - k, k);
    std::memcpy(out, &word, k);
    std::memcpy(out + n - k, &last, k);
  };
  if (n >= 8) {
    pair(std::uint64_t{});
  } else if (n >= 4) {
    pair(std::uint32_t{});
  } else {
    for (std::size_t i = 0; i < n; ++i) out[i] = p[i];
  }
  return out + n;
}

// Copies n run characters to out, one byte each; returns the end.
inline char* copyRun(char* out, const char* p, std::size_t n) {
  return copyBytes(out, p, n);
}

inline char* copyRun(char* out, const char16_t* p, std::size_t n) {
#if defined(__SSE2__)
  if (n >= 8) {
    const auto pack = [](const char16_t* from, char* to) {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(units, units));
    };
    for (std::size_t i = 0; i + 8 < n; i += 8) pack(p + i, out + i);
    pack(p + n - 8, out + n - 8);
    return out + n;
  }
#endif
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(p[i]);
  return out + n;
}

// Writes the decimal digits of a character's code; returns the end.
inline char* writeCode(char* out, unsigned code) {
  const auto digit = [](unsigned d) { return static_cast<char>('0' + d); };
  if (code < 10) {
    *out++ = digit(code);
  } else if (code < 100) {
    *out++ = digit(code / 10);
    *out++ = digit(code % 10);
  } else if (code < 1000) {
    *out++ = digit(code / 100);
    *out++ = digit(code / 10 % 10);
    *out++ = digit(code % 10);
  } else {
    char digits[5];
    int count = 0;
    for (; code != 0; code /= 10) digits[count++] = digit(code % 10);
    while (count > 0) *out++ = digits[--count];
  }
  return out;
}

}  // namespace pru::proptext::text_runs

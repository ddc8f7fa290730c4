// Line feeds found by comparing 16 bytes at once into a mask of their positions.
#include "reader/line_feeds.h"

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PRU_LINE_FEEDS_SSE2 1
#endif

namespace pru::proptext {
namespace {

#if PRU_LINE_FEEDS_SSE2
// Bit i is set when p[i] is a line feed, and bits 16 and up stay zero; p needs no alignment.
unsigned lineFeedMask(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
}
#endif

}  // namespace

std::int64_t countLineFeeds(const char* from, const char* to) {
  std::int64_t count = 0;
#if PRU_LINE_FEEDS_SSE2
  // Stops with fewer than 16 bytes left, so that no load passes `to`.
  for (; to - from >= 16; from += 16) count += std::popcount(lineFeedMask(from));
#endif
  for (; from < to; ++from) count += *from == '\n';
  return count;
}

const char* lastLineFeed(const char* from, const char* to) {
#if PRU_LINE_FEEDS_SSE2
  for (; to - from >= 16; to -= 16) {
    const unsigned mask = lineFeedMask(to - 16);
    // The highest set bit is the last feed: mask 0x24 has 26 leading zeros, giving byte 5.
    if (mask != 0) return to - 16 + (31 - std::countl_zero(mask));
  }
#endif
  while (to > from) {
    // Decremented before the read, as `to` itself lies outside the range.
    if (*--to == '\n') return to;
  }
  return nullptr;
}

}  // namespace pru::proptext

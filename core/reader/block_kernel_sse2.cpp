// The first stage with SSE2, which every x86-64 processor has: 16 bytes to a compare.
#include <cstddef>
#include <cstdint>

#include "reader/block_kernels.h"
#include "reader/block_starts.h"
#include "reader/identifier_end.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>

namespace pru::proptext {
namespace {

// The masks of 16 bytes, each in the low 16 bits.
struct Masks16 {
  // Only 16 bits are used, but join shifts them by up to 48, which a 32-bit type could not take.
  std::uint64_t quote, blank, ident, digit, hash, signOrDollar, quoteStop;
};

// The bits above the low 16 come out zero; join relies on this, as it ORs the four parts without
// masking them.
[[gnu::always_inline]] inline std::uint64_t bits(__m128i v) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(v));
}

[[gnu::always_inline]] inline Masks16 masks16(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // Signed compares: bytes from 128 up are negative and fall outside every range here.
  const __m128i blank =
      _mm_and_si128(_mm_cmpgt_epi8(v, _mm_setzero_si128()), _mm_cmpgt_epi8(_mm_set1_epi8(33), v));
  const __m128i digit = digitBytes(v);
  // identifierBytes takes the digits ready made, so one pair of compares serves both masks.
  const __m128i ident = identifierBytes(v, digit);
  const __m128i signOrDollar =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')), _mm_cmpeq_epi8(v, _mm_set1_epi8('$')));
  // CR and LF are in both blank and quoteStop: they separate tokens outside quoted parts and break
  // a text inside one. NUL is in quoteStop alone, as blank asks for bytes above zero.
  const __m128i quoteStop = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
      _mm_cmpeq_epi8(v, _mm_setzero_si128()));
  // The values go by position in the order of the fields; as all have one type, a swapped pair
  // would still compile.
  return {
      bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\''))), bits(blank),        bits(ident),    bits(digit),
      bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('#'))),  bits(signOrDollar), bits(quoteStop)};
}

// Reads 64 bytes for every block with no handling of a shorter tail, so text must hold blocks * 64
// readable bytes.
std::uint32_t* indexBlocksSse2(const char* text, std::size_t blocks, std::uint32_t offset,
                               BlockCarry& blockCarry, std::uint32_t* out, std::uint64_t* runEnds) {
  BlockCarry carry = blockCarry;  // in registers, not through memory that out may share
  for (std::size_t b = 0; b < blocks; ++b, text += 64, offset += 64) {
    const Masks16 a = masks16(text);
    const Masks16 c = masks16(text + 16);
    const Masks16 d = masks16(text + 32);
    const Masks16 e = masks16(text + 48);
    // Byte 35 of the block is bit 3 of d, and 3 + 32 puts it back at bit 35.
    auto join = [](std::uint64_t w, std::uint64_t x, std::uint64_t y, std::uint64_t z) {
      return w | x << 16 | y << 32 | z << 48;
    };
    const BlockMasks m{join(a.quote, c.quote, d.quote, e.quote),
                       join(a.blank, c.blank, d.blank, e.blank),
                       join(a.ident, c.ident, d.ident, e.ident),
                       join(a.digit, c.digit, d.digit, e.digit),
                       join(a.hash, c.hash, d.hash, e.hash),
                       join(a.signOrDollar, c.signOrDollar, d.signOrDollar, e.signOrDollar),
                       join(a.quoteStop, c.quoteStop, d.quoteStop, e.quoteStop)};
    // indexBlock reads and updates carry, so the blocks must be taken in text order.
    const std::uint64_t starts =
        indexBlock(m, prefixXorByShifts(m.quote), offset, carry, runEnds++);
    out = writeStarts<popCountBySums, trailingZerosBySearch>(starts, offset, out);
  }
  // Stored once, after the last block, so that a later call with the same carry goes on from
  // there.
  blockCarry = carry;
  return out;
}

}  // namespace

BlockIndexer sse2BlockIndexer() {
  return indexBlocksSse2;
}

}  // namespace pru::proptext

#else

namespace pru::proptext {

// The null is what hasBlockKernel tests to learn that this kernel was not built.
BlockIndexer sse2BlockIndexer() {
  return nullptr;
}

}  // namespace pru::proptext

#endif

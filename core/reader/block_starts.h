// The token starts and run ends of one 64-byte block from its byte masks, and the starts'
// offsets written out. Each kernel inlines these into its own loop, compiled for its own
// instructions.
#pragma once

#include <bit>
#include <cstdint>

#include "reader/block_kernels.h"

namespace pru::proptext {

// One bit per byte of a 64-byte block, bit i for byte i.
struct BlockMasks {
  std::uint64_t quote;         // '
  std::uint64_t blank;         // bytes 1 to 32
  std::uint64_t ident;         // letters, digits, underscore
  std::uint64_t digit;         // 0 to 9
  std::uint64_t hash;          // #
  std::uint64_t signOrDollar;  // - and $
  std::uint64_t quoteStop;     // CR, LF and NUL, which no quoted part may hold
};

struct BlockBits {
  std::uint64_t starts;
  std::uint64_t runEnds;
  std::uint64_t badQuotes;  // CR, LF and NUL inside quoted parts
};

// Bit i set where an odd number of the bits 0 to i are set: the bytes from an opening quote
// up to (not including) its closing one. Portable form; the AVX2 kernel multiplies instead.
[[gnu::always_inline]] inline std::uint64_t prefixXorByShifts(std::uint64_t bits) {
  bits ^= bits << 1;
  bits ^= bits << 2;
  bits ^= bits << 4;
  bits ^= bits << 8;
  bits ^= bits << 16;
  bits ^= bits << 32;
  return bits;
}

// The token starts and run ends of the block, given its prefix XOR of quotes (computed by
// the kernel). Every quote outside a quoted part opens one, and the next quote closes it (''
// closes one part and opens the next), so the parity of the quotes tells what is quoted;
// after a quoted part that is broken it no longer does, but the reader stops at that part.
[[gnu::always_inline]] inline BlockBits blockBits(const BlockMasks& m, std::uint64_t quotePrefixXor,
                                                  BlockCarry& carry) {
  const std::uint64_t quoted = quotePrefixXor ^ carry.inQuotes;
  carry.inQuotes = static_cast<std::uint64_t>(static_cast<std::int64_t>(quoted) >> 63);
  const std::uint64_t inQuotes = quoted | m.quote;  // the closing quotes too
  // A # code: # and the run of digits right after it, which no identifier can be.
  const std::uint64_t hash = m.hash & ~inQuotes;
  const std::uint64_t digit = m.digit & ~inQuotes;
  const std::uint64_t codeStarts = ((hash << 1) | carry.codeRun) & digit;
  const std::uint64_t codeDigits = ((digit + codeStarts) ^ digit) & digit;
  carry.codeRun = (hash | codeDigits) >> 63;
  const std::uint64_t text = inQuotes | hash | codeDigits;
  const std::uint64_t ident = m.ident & ~text;
  const std::uint64_t signOrDollar = m.signOrDollar & ~inQuotes;
  const std::uint64_t symbols = ~(m.blank | text | ident);
  const std::uint64_t textBefore = (text << 1) | carry.textRun;
  const std::uint64_t identBefore = (ident << 1) | carry.identRun;
  const std::uint64_t identStarts =
      ident & ~identBefore & ~((signOrDollar << 1) | carry.signOrDollar);
  carry.textRun = text >> 63;
  carry.identRun = ident >> 63;
  carry.signOrDollar = signOrDollar >> 63;
  return {symbols | (text & ~textBefore) | identStarts,
          (textBefore & ~text) | (identBefore & ~ident), m.quoteStop & quoted};
}

// One block's step in every kernel, from its masks: its run ends written, its first broken
// quoted part noted (seldom any), its token starts returned for the kernel to write.
[[gnu::always_inline]] inline std::uint64_t indexBlock(const BlockMasks& m,
                                                       std::uint64_t quotePrefixXor,
                                                       std::uint32_t offset, BlockCarry& carry,
                                                       std::uint64_t* runEnds) {
  const BlockBits found = blockBits(m, quotePrefixXor, carry);
  *runEnds = found.runEnds;
  if (found.badQuotes != 0 && carry.firstBadQuote == BlockCarry::kNoBadQuote) [[unlikely]] {
    carry.firstBadQuote = offset + static_cast<unsigned>(__builtin_ctzll(found.badQuotes));
  }
  return found.starts;
}

// Writes offset + i for every bit i of bits, in order, and returns the end. Twelve entries
// are written whatever the count, as nearly every block of property text has no more (a
// line of 64 bytes rarely holds more than a dozen tokens), so that blocks take no branch on
// the count; out has room. Trailing zeros are counted by an instruction that is defined for
// zero (what it gives then is never used): with a count that the compiler knows for zero, it
// would branch on every entry.
template <int (*PopCount)(std::uint64_t), unsigned (*TrailingZeros)(std::uint64_t)>
[[gnu::always_inline]] inline std::uint32_t* writeStarts(std::uint64_t bits, std::uint32_t offset,
                                                         std::uint32_t* out) {
  constexpr int kAlways = 12;
  const int count = PopCount(bits);
  for (int i = 0; i < kAlways; ++i) {
    out[i] = offset + TrailingZeros(bits);
    bits &= bits - 1;
  }
  if (count > kAlways) [[unlikely]] {
    for (int i = kAlways; bits != 0; ++i) {
      out[i] = offset + TrailingZeros(bits);
      bits &= bits - 1;
    }
  }
  return out + count;
}

// Trailing zeros where the processor may lack TZCNT: the top bit set makes zero defined.
inline unsigned trailingZerosBySearch(std::uint64_t bits) {
  return static_cast<unsigned>(__builtin_ctzll(bits | std::uint64_t{1} << 63));
}

// Counting bits without the POPCNT instruction, which SSE2 processors may lack.
inline int popCountBySums(std::uint64_t bits) {
  bits = bits - ((bits >> 1) & 0x5555555555555555);
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((bits * 0x0101010101010101) >> 56);
}

}  // namespace pru::proptext

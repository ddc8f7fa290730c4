// The first stage a byte at a time, for processors without SSE2, and to check the others by.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "reader/block_kernels.h"
#include "reader/block_starts.h"

namespace pru::proptext {
namespace {

// Flags that kByteBits gives to each byte value, one for each mask in BlockMasks. A byte may carry
// several, as a digit is both kIdentBit and kDigitBit, so the loop tests them one by one;
// indexBlock then turns the finished masks into token starts and run ends.
enum : std::uint8_t {
  kQuoteBit = 1,
  kBlankBit = 2,
  kIdentBit = 4,
  kDigitBit = 8,
  kHashBit = 16,
  kSignOrDollarBit = 32,
  kQuoteStopBit = 64,
};

constexpr std::array<std::uint8_t, 256> kByteBits = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 1; c <= 32; ++c) table[static_cast<std::size_t>(c)] = kBlankBit;
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = kIdentBit;
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = kIdentBit;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = kIdentBit | kDigitBit;
  table['_'] = kIdentBit;
  table['\''] = kQuoteBit;
  table['#'] = kHashBit;
  table['-'] = kSignOrDollarBit;
  table['$'] = kSignOrDollarBit;
  // CR and LF already got kBlankBit from the first loop, but this assignment replaces the entry,
  // so the bit is repeated. Without it they would count as symbols outside quoted parts and start
  // tokens.
  table['\r'] = kBlankBit | kQuoteStopBit;
  table['\n'] = kBlankBit | kQuoteStopBit;
  // NUL is no blank: outside quoted parts it is a token start.
  table[0] = kQuoteStopBit;
  return table;
}();

int popCount(std::uint64_t bits) {
  return std::popcount(bits);
}

std::uint32_t* indexBlocksPortable(const char* text, std::size_t blocks, std::uint32_t offset,
                                   BlockCarry& blockCarry, std::uint32_t* out,
                                   std::uint64_t* runEnds) {
  BlockCarry carry = blockCarry;
  for (std::size_t b = 0; b < blocks; ++b, text += 64, offset += 64) {
    BlockMasks m{};
    for (unsigned i = 0; i < 64; ++i) {
      // Where char is signed, a byte from 128 up would index before the table without the cast.
      const std::uint8_t bits = kByteBits[static_cast<unsigned char>(text[i])];
      const std::uint64_t at = std::uint64_t{1} << i;
      if (bits & kQuoteBit) m.quote |= at;
      if (bits & kBlankBit) m.blank |= at;
      if (bits & kIdentBit) m.ident |= at;
      if (bits & kDigitBit) m.digit |= at;
      if (bits & kHashBit) m.hash |= at;
      if (bits & kSignOrDollarBit) m.signOrDollar |= at;
      if (bits & kQuoteStopBit) m.quoteStop |= at;
    }
    const std::uint64_t starts =
        indexBlock(m, prefixXorByShifts(m.quote), offset, carry, runEnds++);
    // At least twelve entries are written, but out moves on only by the count: after a block with
    // 3 starts, the next block overwrites the other 9.
    out = writeStarts<popCount, trailingZerosBySearch>(starts, offset, out);
  }
  blockCarry = carry;
  return out;
}

}  // namespace

BlockIndexer portableBlockIndexer() {
  return indexBlocksPortable;
}

}  // namespace pru::proptext

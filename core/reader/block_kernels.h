// The first stage's inner loop: property text 64 bytes at a time into the starts of its tokens.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pru::proptext {

// What one 64-byte block hands on to the next: the runs that go on past its last byte.
struct BlockCarry {
  static constexpr std::uint64_t kNoBadQuote = ~std::uint64_t{0};

  std::uint64_t inQuotes = 0;  // all ones while a quoted part runs on past the block
  std::uint64_t textRun = 0;   // 1: the last byte belongs to a text token
  std::uint64_t identRun = 0;  // 1: the last byte is a letter, digit or underscore outside texts
  std::uint64_t signOrDollar = 0;  // 1: the last byte is - or $ outside quoted parts
  std::uint64_t codeRun = 0;       // 1: the last byte is # or a digit of a # code
  // The offset of the first CR, LF or NUL inside a quoted part, where a text token is broken.
  std::uint64_t firstBadQuote = kNoBadQuote;
};

// Indexes `blocks` whole blocks of 64 bytes from `text`, the first at `offset`:
// - appends the offset of every token start to `starts` and returns its new end. Up to 64
//   entries past the new end may be overwritten, so `starts` needs room for 64 per block and
//   64 more. A token start is where the reader may find a token: every byte outside quoted
//   parts that is neither a blank nor inside the run of an identifier, a text token or a #
//   code, and the first byte of each such run; the run after - or $ is no start of its own,
//   since it belongs to the number. Number tokens can hold further starts (a point, a sign,
//   an exponent) and can end inside a run (12abc); the reader passes and adds those itself.
// - writes one word a block to `runEnds`: bit i set where byte i is the first after a run of
//   identifier characters or of a text token, so that the reader finds where a token ends.
// - notes in carry.firstBadQuote the first CR, LF or NUL inside a quoted part.
using BlockIndexer = std::uint32_t* (*)(const char* text, std::size_t blocks, std::uint32_t offset,
                                        BlockCarry& carry, std::uint32_t* starts,
                                        std::uint64_t* runEnds);

// The ways of finding the masks: a byte at a time (any processor), SSE2 (every x86-64
// processor) and AVX2 with carry-less multiplication (chosen at run time where present).
enum class BlockKernel { Portable, Sse2, Avx2 };

bool hasBlockKernel(BlockKernel kernel);
// The fastest kernel that this processor runs.
BlockKernel bestBlockKernel();
// The kernel's indexer; the kernel must be one that hasBlockKernel accepts.
BlockIndexer blockIndexer(BlockKernel kernel);

// Each kernel, from its own file; the SSE2 and AVX2 ones are null where not built.
BlockIndexer portableBlockIndexer();
BlockIndexer sse2BlockIndexer();
BlockIndexer avx2BlockIndexer();

}  // namespace pru::proptext

// The second stage's view of the first stage: the next token start, and where a run ends.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "reader/token_index.h"

namespace pru::proptext {

// A place in the index of one chunk, kept in registers while the reader walks it.
struct IndexCursor {
  const std::uint32_t* next;  // the entry of the next token start
  const char* base;           // what the entries count from
  const char* stop;           // the chunk's closing entry points here
  const std::uint64_t* runEnds;
  const char* runsKnownBefore;

  static IndexCursor of(const TokenIndex& index) {
    return {index.entries(), index.base(), index.stop(), index.runEnds(), index.runsKnownBefore()};
  }

  // The first run end after p, where p lies in a run of identifier characters or of a text
  // token; nullptr where the bits cannot tell (p outside this chunk, a run that reaches the
  // chunk's end), for the caller to scan the bytes.
  [[gnu::always_inline]] const char* runEndAfter(const char* p) const {
    // One compare for both sides: before the chunk, the difference wraps to a large one.
    if (static_cast<std::size_t>(p + 1 - base) >= static_cast<std::size_t>(runsKnownBefore - base))
      return nullptr;
    const std::uint64_t bits = bitsFrom(p + 1);
    if (bits == 0) [[unlikely]]
      return farRunEnd(p + 1 + kNear);
    // No bits are set past the chunk's blocks, nor at or past its end but where the text ends.
    return p + 1 + __builtin_ctzll(bits);
  }

 private:
  static constexpr unsigned kNear = 57;

  // The run ends of the kNear bytes from p on.
  [[gnu::always_inline]] std::uint64_t bitsFrom(const char* p) const {
    const auto from = static_cast<std::size_t>(p - base);
    std::uint64_t bits;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight bytes of bits from the one that holds p's: 57 of them or more from there.
      std::memcpy(&bits, reinterpret_cast<const char*>(runEnds) + (from >> 3), sizeof bits);
      bits >>= from & 7;
    } else {
      const unsigned shift = from & 63;
      bits = runEnds[from >> 6] >> shift | (runEnds[(from >> 6) + 1] << 1) << (63 - shift);
    }
    return bits & ((std::uint64_t{1} << kNear) - 1);
  }

  // A longer run, such as a text's line of 64 characters: its end from p on.
  [[gnu::noinline]] const char* farRunEnd(const char* p) const {
    for (; p < runsKnownBefore; p += kNear) {
      if (const std::uint64_t bits = bitsFrom(p); bits != 0) return p + __builtin_ctzll(bits);
    }
    return nullptr;
  }
};

}  // namespace pru::proptext

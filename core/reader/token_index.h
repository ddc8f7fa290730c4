// The reader's first stage: where the tokens of property text begin, one chunk at a time, and
// where the text leaves the reader's 4096-byte window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "reader/block_kernels.h"

namespace pru::proptext {

// Indexes a text in chunks of kChunkBytes, so that the index of a chunk is still in the cache
// when the second stage reads it, and memory stays the same whatever the text's size. A
// TokenIndex keeps its buffer from one text to the next.
class TokenIndex {
 public:
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

  // chunkBytes must be a multiple of 64; the tests take small ones, to cross many chunks.
  explicit TokenIndex(BlockKernel kernel = bestBlockKernel(), std::size_t chunkBytes = kChunkBytes);

  // Begins on a new text, which must outlive the indexing; the first chunk comes with the
  // first indexNextChunk().
  void start(std::string_view text);

  // Indexes the next chunk. Afterwards entries() holds the offsets from base() of the token
  // starts below stop(), ascending, followed by the offset of stop() itself. stop() is the
  // end of the chunk, the end of the text, or the start of the first window that has no line
  // feed to be cut at (nothing at or after it can be read).
  void indexNextChunk();

  // The chunk's run ends, one bit per byte from base(): set where a byte follows the last
  // one of a run of identifier characters or of a text token (outside quoted parts), below
  // runsKnownBefore(): the end of the chunk, where a run may go on into the next, or the end
  // of the text, where every run stops. Two words of zeros follow the chunk's blocks, so that
  // eight bytes of bits may be read from any byte of the chunk.
  const std::uint64_t* runEnds() const { return runEnds_.get(); }
  const char* runsKnownBefore() const { return runsKnownBefore_; }
  // The first CR, LF or NUL inside a quoted part, where a text token is broken, or the last
  // byte of a text that ends inside a quoted part, if indexing has come to one; else the end
  // of the text. A text token is whole if it ends at or before it: if the next token start
  // found after it lies at or before it.
  const char* firstBadQuote() const { return firstBadQuote_; }

  const std::uint32_t* entries() const { return entries_.get(); }
  // The number of token starts in the chunk, the closing entry not counted.
  std::size_t size() const { return size_; }
  const char* base() const { return base_; }
  const char* stop() const { return stop_; }
  // Nothing follows stop(): it is the end of the text or where the window fails.
  bool finished() const { return finished_; }
  // Where the first window without a cut begins, once a chunk has come to it; else nullptr.
  const char* lineTooLongAt() const { return failAt_; }

 private:
  // Finds the cut of each window that begins before `to`.
  void cutWindowsBefore(const char* to);

  BlockIndexer indexer_;
  std::size_t chunkBytes_;
  std::unique_ptr<std::uint32_t[]> entries_;
  std::unique_ptr<std::uint64_t[]> runEnds_;
  std::size_t capacity_ = 0;  // entries; and runEnds_ holds a word per 64 of them
  std::size_t size_ = 0;
  const char* end_ = nullptr;
  const char* next_ = nullptr;  // where the next chunk begins
  const char* base_ = nullptr;
  const char* stop_ = nullptr;
  const char* runsKnownBefore_ = nullptr;
  const char* firstBadQuote_ = nullptr;
  bool finished_ = true;
  BlockCarry carry_;
  const char* window_ = nullptr;  // the first window whose cut is not yet found
  bool windowsDone_ = false;      // the last window reaches the end of the text
  const char* failAt_ = nullptr;
};

}  // namespace pru::proptext

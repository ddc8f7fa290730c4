// The first stage chunk by chunk: the kernel over whole blocks, the text's last bytes padded
// with blanks to a block, the windows' cuts, and the entry that ends each chunk.
#include "reader/token_index.h"

#include <algorithm>
#include <cstring>

#include "reader/line_feeds.h"

namespace pru::proptext {
namespace {

constexpr std::size_t kBlock = 64;
constexpr std::ptrdiff_t kWindowSize = 4096;

// Room for one entry per byte of a chunk, the kernel's overshoot and the closing entry.
std::size_t entriesFor(std::size_t bytes) {
  return (bytes + kBlock - 1) / kBlock * kBlock + kBlock + 1;
}

// The run ends of a chunk with room for that many entries: a word per block and two more.
std::size_t runEndWordsFor(std::size_t entries) {
  return entries / kBlock + 2;
}

}  // namespace

TokenIndex::TokenIndex(BlockKernel kernel, std::size_t chunkBytes)
    : indexer_(blockIndexer(kernel)), chunkBytes_(chunkBytes) {}

void TokenIndex::start(std::string_view text) {
  const std::size_t needed = entriesFor(std::min(text.size(), chunkBytes_));
  if (needed > capacity_) {
    entries_ = std::make_unique_for_overwrite<std::uint32_t[]>(needed);
    runEnds_ = std::make_unique_for_overwrite<std::uint64_t[]>(runEndWordsFor(needed));
    capacity_ = needed;
  }
  next_ = text.data();
  end_ = text.data() + text.size();
  base_ = stop_ = runsKnownBefore_ = next_;
  firstBadQuote_ = end_;
  finished_ = false;
  carry_ = BlockCarry{};
  window_ = next_;
  windowsDone_ = false;
  failAt_ = nullptr;
}

void TokenIndex::indexNextChunk() {
  const char* from = next_;
  const std::size_t size = std::min(static_cast<std::size_t>(end_ - from), chunkBytes_);
  const char* to = from + size;
  const std::size_t whole = size / kBlock;
  std::uint64_t* runEnds = runEnds_.get();
  std::uint32_t* out = indexer_(from, whole, 0, carry_, entries_.get(), runEnds);
  std::size_t blocks = whole;
  if (const std::size_t rest = size % kBlock; rest != 0) {  // only at the end of the text
    char block[kBlock];
    std::memset(block, ' ', sizeof block);
    std::memcpy(block, from + whole * kBlock, rest);
    out = indexer_(block, 1, static_cast<std::uint32_t>(whole * kBlock), carry_, out,
                   runEnds + whole);
    ++blocks;
  }
  runEnds[blocks] = runEnds[blocks + 1] = 0;
  if (carry_.firstBadQuote != BlockCarry::kNoBadQuote) {
    if (firstBadQuote_ == end_) firstBadQuote_ = from + carry_.firstBadQuote;
    carry_.firstBadQuote = BlockCarry::kNoBadQuote;
  }
  // A quoted part that the text ends in is broken at its last byte (the padding of blanks
  // after it is quoted too).
  if (to == end_ && carry_.inQuotes != 0 && firstBadQuote_ == end_) firstBadQuote_ = end_ - 1;
  base_ = from;
  next_ = to;
  stop_ = to;
  finished_ = to == end_;
  // A run that reaches the chunk's end may go on in the next; at the text's end it stops.
  runsKnownBefore_ = finished_ ? end_ : to;
  cutWindowsBefore(to);
  if (failAt_ != nullptr) {
    // Nothing from the failing window on is read.
    stop_ = failAt_;
    finished_ = true;
    const auto limit = static_cast<std::uint32_t>(failAt_ - from);
    while (out > entries_.get() && out[-1] >= limit) --out;
  }
  *out = static_cast<std::uint32_t>(stop_ - from);
  size_ = static_cast<std::size_t>(out - entries_.get());
}

void TokenIndex::cutWindowsBefore(const char* to) {
  while (!windowsDone_ && window_ < to) {
    if (end_ - window_ <= kWindowSize) {
      windowsDone_ = true;
      return;
    }
    // The cut falls after the last line feed among the window's bytes 2 to 4095.
    const char* lineFeed = lastLineFeed(window_ + 1, window_ + kWindowSize - 1);
    if (lineFeed == nullptr) {
      failAt_ = window_;
      windowsDone_ = true;
      return;
    }
    window_ = lineFeed + 1;
  }
}

}  // namespace pru::proptext

// A stack in fixed chunks where the reader gathers the elements of the vectors it is filling.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace streaming {

// Each open block, list or collection pushes its elements here, above those of the ones
// that enclose it, and at its end moves them into a vector of exactly their number. So no
// vector of the tree grows by doubling, and the chunks are reused from one block to the
// next. Elements never move while they are on the stack: one is filled in place while the
// elements of what it holds are pushed above it.
template <typename T>
class ScratchStack {
 public:
  std::size_t size() const { return size_; }

  // A new top element to fill. It is what an earlier element was left as when it was moved
  // away: empty containers, but nothing else is promised; the caller sets every field.
  T& push() {
    if (size_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<T[]>(kChunkSize));
    T& slot = chunks_[size_ / kChunkSize][size_ % kChunkSize];
    ++size_;
    return slot;
  }

  // Moves the elements from index first on into out, which is empty, and pops them.
  [[gnu::noinline]] void popInto(std::vector<T>& out, std::size_t first) {
    out.reserve(size_ - first);
    for (std::size_t i = first; i < size_;) {
      T* chunk = chunks_[i / kChunkSize].get();
      const std::size_t from = i % kChunkSize;
      const std::size_t to = std::min(kChunkSize, from + (size_ - i));
      out.insert(out.end(), std::make_move_iterator(chunk + from),
                 std::make_move_iterator(chunk + to));
      i += to - from;
    }
    size_ = first;
  }

 private:
  static constexpr std::size_t kChunkSize = 64;

  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace streaming

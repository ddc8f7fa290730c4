// MemoLines: the memo's laid-out lines, each a view of the characters that hold it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The lines in order, each an offset and a size in one string of characters: a text that
// holds them as they stand (the headless memo's lines are pieces of its text), or the lines'
// own characters, appended one after the other. Either way a line costs eight bytes beside
// its characters, and removing the first or the last line moves no other line.
class MemoLines {
 public:
  // The longest line that can be held.
  static constexpr std::size_t kMaxLineSize = 0xFFFF;

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    iterator() = default;
    iterator(const MemoLines* lines, std::size_t index) : lines_(lines), index_(index) {}
    std::string_view operator*() const { return (*lines_)[index_]; }
    iterator& operator++() {
      ++index_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }

   private:
    const MemoLines* lines_ = nullptr;
    std::size_t index_ = 0;
  };
  using const_iterator = iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = std::string_view;
  using const_reference = std::string_view;

  // Lines with characters of their own.
  MemoLines() : chars_(&own_) {}
  // Lines of a text that another keeps, which must outlive them; it may grow and move.
  explicit MemoLines(const std::string& text) : chars_(&text) {}
  MemoLines(const MemoLines&) = delete;
  MemoLines& operator=(const MemoLines&) = delete;
  MemoLines(MemoLines&& other) noexcept { *this = std::move(other); }
  MemoLines& operator=(MemoLines&& other) noexcept;

  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  std::string_view operator[](std::size_t index) const {
    const std::uint64_t span = spans_[index];
    return std::string_view(chars_->data() + (span >> kSizeBits), span & kSizeMask);
  }
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size()); }
  // Where the line stands in the characters.
  std::size_t offset(std::size_t index) const {
    return static_cast<std::size_t>(spans_[index] >> kSizeBits);
  }

  // Copies of the lines, for callers that keep them apart.
  operator std::vector<std::string>() const;  // NOLINT(google-explicit-constructor)
  friend bool operator==(const MemoLines& lines, const std::vector<std::string>& strings);

  // For lines of a text: the line at the offset, of the size (at most kMaxLineSize), after
  // the others.
  void pushSpan(std::size_t offset, std::size_t size) {
    spans_.push_back(std::uint64_t{offset} << kSizeBits | size);
  }
  // For lines with their own characters: the line after the others, its characters copied.
  void pushLine(std::string_view line);
  // Room for the characters of further lines, so that filling them moves nothing.
  void reserveChars(std::size_t n) { own_.reserve(n); }
  // The characters themselves, to write a line's into them at their end, then pushSpan.
  std::string& ownChars() { return own_; }

  // Removes the line; what stands on its shorter side moves, the rest stays.
  void erase(std::size_t index);
  // The lines from first up to last now stand `by` characters further on.
  void shift(std::size_t first, std::size_t last, std::ptrdiff_t by);
  void clear();

 private:
  static constexpr unsigned kSizeBits = 16;
  static constexpr std::uint64_t kSizeMask = (std::uint64_t{1} << kSizeBits) - 1;

  std::string own_;
  const std::string* chars_ = &own_;
  std::deque<std::uint64_t> spans_;  // offset << kSizeBits | size
};

}  // namespace platform

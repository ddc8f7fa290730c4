// MemoLines: spans of characters, removed from whichever end is nearer.
#include "platform/memo_lines.h"

namespace platform {

MemoLines& MemoLines::operator=(MemoLines&& other) noexcept {
  if (this == &other) return *this;
  // Lines of their own characters take those along; lines of a text keep viewing it.
  const bool owned = other.chars_ == &other.own_;
  own_ = std::move(other.own_);
  chars_ = owned ? &own_ : other.chars_;
  spans_ = std::move(other.spans_);
  other.clear();
  other.chars_ = &other.own_;
  return *this;
}

MemoLines::operator std::vector<std::string>() const {
  return std::vector<std::string>(begin(), end());
}

bool operator==(const MemoLines& lines, const std::vector<std::string>& strings) {
  if (lines.size() != strings.size()) return false;
  std::size_t i = 0;
  for (std::string_view line : lines) {
    if (line != strings[i++]) return false;
  }
  return true;
}

void MemoLines::pushLine(std::string_view line) {
  const std::size_t offset = own_.size();
  own_.append(line);
  pushSpan(offset, line.size());
}

void MemoLines::erase(std::size_t index) {
  // A deque moves the elements on the shorter side of the one it removes.
  spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(index));
}

void MemoLines::shift(std::size_t first, std::size_t last, std::ptrdiff_t by) {
  // The offset stands in the high bits: adding to it leaves the size alone.
  const auto step = static_cast<std::uint64_t>(by) << kSizeBits;
  for (std::size_t i = first; i < last; ++i) spans_[i] += step;
}

void MemoLines::clear() {
  spans_.clear();
  own_.clear();
}

}  // namespace platform

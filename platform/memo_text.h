// The memo's text as paragraphs: splitting at line breaks and joining with CR LF.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The CR and LF bytes of a text, in order: the text is scanned a block of 64 bytes at a time
// into a mask of its break bytes, and the mask is walked bit by bit, so that a text is read
// once however many lines it has.
class LineBreakFinder {
 public:
  static constexpr std::size_t kBlock = 64;

  explicit LineBreakFinder(std::string_view text) : text_(text) {}

  // The offset of the next CR or LF, or the text's size when none is left.
  std::size_t next() {
    while (mask_ == 0) {
      if (block_ >= text_.size()) return text_.size();
      base_ = block_;
      mask_ = breaksIn(text_.data() + block_, text_.size() - block_);
      block_ += kBlock;
    }
    const std::size_t at = base_ + static_cast<std::size_t>(std::countr_zero(mask_));
    mask_ &= mask_ - 1;
    return at;
  }

 private:
  // Bit i set when byte i of the block (at most `left` bytes of it) is a CR or an LF.
  static std::uint64_t breaksIn(const char* block, std::size_t left);

  std::string_view text_;
  std::size_t block_ = 0;  // the next block to scan
  std::size_t base_ = 0;   // the offset of the block that mask_ holds
  std::uint64_t mask_ = 0;
};

// Calls visit with each paragraph of the text, in order: each ends at CR LF, CR or LF; the
// empty paragraph after a final break is not counted, and an empty text has none.
template <typename Visit>
void forEachParagraph(std::string_view text, Visit&& visit) {
  LineBreakFinder breaks(text);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = breaks.next();
    if (end < start) continue;  // the LF of the CR LF that ended the paragraph before
    visit(text.substr(start, end - start));
    if (end == text.size()) return;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

// The paragraphs of a text, as forEachParagraph finds them.
std::vector<std::string_view> splitParagraphs(std::string_view text);

// Appends the line and CR LF to the text, after a CR LF when the text does not end in a line
// break.
void appendLineTo(std::string& text, std::string_view line);

// The text of the lines: each followed by CR LF, the last too, so that an empty last line
// stays a line. Lines is any range of strings or string views.
template <typename Lines>
std::string textOfLines(const Lines& lines) {
  std::size_t size = 0;
  for (std::string_view line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n", 2);
  }
  return text;
}
std::string textOfLines(const std::vector<std::string>& lines);

// Whether the text is textOfLines(lines), found without building that text.
template <typename Lines>
bool isTextOfLines(std::string_view text, const Lines& lines) {
  std::size_t at = 0;
  for (std::string_view line : lines) {
    if (text.size() - at < line.size() + 2 || text.compare(at, line.size(), line) != 0 ||
        text[at + line.size()] != '\r' || text[at + line.size() + 1] != '\n') {
      return false;
    }
    at += line.size() + 2;
  }
  return at == text.size();
}

}  // namespace platform

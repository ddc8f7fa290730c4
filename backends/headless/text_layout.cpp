// The headless memo's layout: fixed-width characters, breaks before a word that does not fit.
#include "backends/headless/text_layout.h"

#include <algorithm>

#include "platform/memo_text.h"
#include "platform/mul_div.h"
#include "platform/saturated.h"

namespace backends::headless {
namespace {

// The memo's text area is narrower than the memo by this many pixels.
constexpr int kMemoTextMargin = 8;

// Calls line(start, end) with the bounds of each line of one paragraph, each at most
// `capacity` characters before the blanks that end it.
template <typename Line>
void wrapParagraph(std::string_view paragraph, std::size_t capacity, Line&& line) {
  std::size_t start = 0;
  while (paragraph.size() - start > capacity) {
    // The last blank that still leaves the text before it within the line; looked for in
    // this line only, so that a long paragraph without blanks is not searched again and
    // again from its start.
    const std::size_t blank = paragraph.substr(start, capacity + 1).find_last_of(' ');
    std::size_t end;
    if (blank != std::string_view::npos && blank > 0) {
      end = start + blank + 1;
      while (end < paragraph.size() && paragraph[end] == ' ') ++end;
    } else {
      end = start + capacity;  // a word longer than the line breaks at the character
    }
    line(start, end);
    start = end;
  }
  if (start < paragraph.size() || start == 0) line(start, paragraph.size());
}

}  // namespace

int textAreaWidth(int memoWidth) {
  return platform::saturatedDifference(memoWidth, kMemoTextMargin);
}

int characterWidth(const platform::native::FontSpec& font) {
  return std::max(1, platform::magnitudeMulDiv(font.height, 6, 11));
}

void layOutLines(std::string_view text, int textAreaWidth, int characterWidth, bool wordWrap,
                 std::size_t offset, platform::MemoLines& lines) {
  const std::size_t capacity =
      static_cast<std::size_t>(std::max(1, textAreaWidth / std::max(1, characterWidth)));
  platform::forEachParagraph(text, [&](std::string_view paragraph) {
    const std::size_t at = offset + static_cast<std::size_t>(paragraph.data() - text.data());
    const auto line = [&](std::size_t start, std::size_t end) {
      lines.pushSpan(at + start, std::min(end - start, kMaxLineLength));
    };
    if (wordWrap) {
      wrapParagraph(paragraph, capacity, line);
    } else {
      line(0, paragraph.size());
    }
  });
}

std::vector<std::string> layOutLines(std::string_view text, int textAreaWidth, int characterWidth,
                                     bool wordWrap) {
  const std::string chars(text);
  platform::MemoLines lines(chars);
  layOutLines(chars, textAreaWidth, characterWidth, wordWrap, 0, lines);
  return lines;
}

}  // namespace backends::headless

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

// Appends the lines of one paragraph, each at most `capacity` characters before the blanks
// that end it.
void wrapParagraph(std::string_view paragraph, std::size_t capacity,
                   std::vector<std::string>& lines) {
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
    lines.emplace_back(paragraph.substr(start, end - start));
    start = end;
  }
  if (start < paragraph.size() || start == 0) lines.emplace_back(paragraph.substr(start));
}

}  // namespace

int textAreaWidth(int memoWidth) {
  return platform::saturatedDifference(memoWidth, kMemoTextMargin);
}

int characterWidth(const platform::native::FontSpec& font) {
  return std::max(1, platform::magnitudeMulDiv(font.height, 6, 11));
}

std::vector<std::string> layOutLines(std::string_view text, int textAreaWidth, int characterWidth,
                                     bool wordWrap) {
  const std::size_t capacity =
      static_cast<std::size_t>(std::max(1, textAreaWidth / std::max(1, characterWidth)));
  std::vector<std::string> lines;
  for (std::string_view paragraph : platform::splitParagraphs(text)) {
    if (wordWrap) {
      wrapParagraph(paragraph, capacity, lines);
    } else {
      lines.emplace_back(paragraph);
    }
  }
  for (std::string& line : lines) {
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  }
  return lines;
}

}  // namespace backends::headless

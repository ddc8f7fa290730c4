// Splitting the memo's text into paragraphs, a block of 64 bytes at a time.
#include "platform/memo_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The paragraphs as a search for each break in turn finds them.
std::vector<std::string_view> referenceParagraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      paragraphs.push_back(text.substr(start));
      break;
    }
    paragraphs.push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return paragraphs;
}

// A break of each kind at each place around the end of the first and second blocks, the last
// byte of a block a CR and the next block's first an LF among them, and texts ending there.
TEST(MemoText, SplitsAtBreaksOnEitherSideOfABlocksEnd) {
  for (const std::string_view brk : {"\r", "\n", "\r\n", "\n\r", "\r\r\n"}) {
    for (std::size_t at = 55; at < 140; ++at) {
      for (const std::size_t length : {at + brk.size(), at + brk.size() + 7, std::size_t{200}}) {
        std::string text(std::max(length, at + brk.size()), 'a');
        text.replace(at, brk.size(), brk);
        EXPECT_EQ(platform::splitParagraphs(text), referenceParagraphs(text))
            << at << " " << length << " " << brk.size();
      }
    }
  }
}

TEST(MemoText, SplitsALongTextOfShortAndLongLines) {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += std::string(static_cast<std::size_t>(i * 7 % 150), 'x');
    text += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
  }
  text += "no break at the end";
  const std::vector<std::string_view> paragraphs = platform::splitParagraphs(text);
  EXPECT_EQ(paragraphs, referenceParagraphs(text));
  EXPECT_EQ(paragraphs.size(), 3001u);
}

}  // namespace

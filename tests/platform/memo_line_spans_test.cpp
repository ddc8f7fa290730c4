// MemoLines: views of the characters that hold the memo's lines, removed from either end.
#include "platform/memo_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(MemoLineSpans, LinesOfTheirOwnComeAndGoInOrder) {
  platform::MemoLines lines;
  for (const char* line : {"uno", "", "dos", "tres", "cuatro"}) lines.pushLine(line);
  EXPECT_EQ(lines, (Lines{"uno", "", "dos", "tres", "cuatro"}));
  lines.erase(0);
  lines.erase(3);
  lines.erase(1);
  EXPECT_EQ(lines, (Lines{"", "tres"}));
  EXPECT_EQ(static_cast<Lines>(lines), (Lines{"", "tres"}));
  // Moved, they take their characters along.
  platform::MemoLines moved = std::move(lines);
  EXPECT_EQ(moved, (Lines{"", "tres"}));
  EXPECT_TRUE(lines.empty());
}

// Views of a text that another keeps follow it when it grows, and move with shift.
TEST(MemoLineSpans, LinesOfATextFollowTheText) {
  std::string text = "ab\r\ncd\r\n";
  platform::MemoLines lines(text);
  lines.pushSpan(0, 2);
  lines.pushSpan(4, 2);
  text.append(10000, 'z');  // the text moves to a larger buffer
  EXPECT_EQ(lines, (Lines{"ab", "cd"}));
  text.insert(0, "xy");
  lines.shift(0, 2, 2);
  EXPECT_EQ(lines, (Lines{"ab", "cd"}));
  EXPECT_EQ(lines.offset(1), 6u);
  platform::MemoLines moved = std::move(lines);
  text.insert(0, "-");
  moved.shift(0, 2, 1);
  EXPECT_EQ(moved, (Lines{"ab", "cd"}));
}

}  // namespace

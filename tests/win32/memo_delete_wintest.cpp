// Deleting the Win32 memo's lines: the text becomes the other laid-out lines, each followed by
// CR LF, whether the EDIT removes only that line (the text is its lines) or takes it anew.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/memo_text.h"
#include "tests/win32/window_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using win32_testing::Log;

class Win32MemoDeleteTest : public win32_testing::WindowFixture {};

// Each case compares the memo with a plain vector of its lines from which the same index was
// erased.
TEST_F(Win32MemoDeleteTest, DeletingALineRemovesOneLaidOutLine) {
  const std::string paragraph = "Una frase bastante larga que no cabe en una sola linea del memo";
  // The index counts lines as laid out, not paragraphs: in the wrapped case, 1 is the second piece
  // of the long sentence.
  const struct {
    const char* what;
    std::function<void()> fill;
    int index;
  } cases[] = {
      {"first", [&] { memo_->setText("a\r\nb\r\nc\r\n"); }, 0},
      {"middle", [&] { memo_->setText("a\r\nb\r\nc\r\n"); }, 1},
      {"last", [&] { memo_->setText("a\r\nb\r\nc\r\n"); }, 2},
      {"the only line", [&] { memo_->setText("a\r\n"); }, 0},
      {"an empty line", [&] { memo_->setText("a\r\n\r\nb\r\n"); }, 1},
      {"no final break", [&] { memo_->setText("a\r\nb"); }, 0},
      {"a line of a wrapped paragraph", [&] { memo_->setText(paragraph + "\r\nx\r\n"); }, 1},
      {"after a line appended",
       [&] {
         memo_->setText("a\r\n");
         // This read comes before the append, so any line list kept from it would lack "b" when
         // the deletion runs.
         memo_->lines();
         memo_->appendLine("b");
       },
       0},
      {"after the user's typing",
       [&] {
         memo_->setText("a\r\nb\r\n");
         // Offset 3 lies just after "a", CR and LF, so the typed x turns the second line into
         // "xb". Deleting index 1 must then leave only "a".
         SendMessageA(handleOf(*memo_), EM_SETSEL, 3, 3);
         SendMessageA(handleOf(*memo_), WM_CHAR, 'x', 1);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.fill();
    Lines rest = memo_->lines();
    rest.erase(rest.begin() + c.index);
    // Filling the memo may itself report events. Clearing the log here leaves only those of the
    // deletion, which must be none.
    log_.clear();
    memo_->deleteLine(c.index);
    EXPECT_EQ(memo_->text(), platform::textOfLines(rest));
    EXPECT_EQ(memo_->lines(), rest);
    EXPECT_EQ(log_, Log{});
    // The EDIT must hold nothing to undo, or an undo could bring back text behind the memo's back.
    EXPECT_EQ(SendMessageA(handleOf(*memo_), EM_CANUNDO, 0, 0), 0);
    // The lines kept are those of the text laid out afresh.
    memo_->setText(memo_->text());
    EXPECT_EQ(memo_->lines(), rest);
  }
}

TEST_F(Win32MemoDeleteTest, DeletingLinesOneByOneKeepsTextAndLinesTogether) {
  // The text mixes a wrapped paragraph, an empty line and a last line without a break.
  const std::string text =
      "Una frase bastante larga que no cabe en una sola linea del memo\r\n\r\nx\r\ny";
  for (bool fromTheFront : {true, false}) {
    memo_->setText(text);
    while (!memo_->lines().empty()) {
      Lines rest = memo_->lines();
      // Half the size is a valid index for any list that is not empty: 5 lines give 2, and a
      // single line gives 0.
      const int index = fromTheFront ? 0 : static_cast<int>(rest.size()) / 2;
      rest.erase(rest.begin() + index);
      memo_->deleteLine(index);
      // ASSERT leaves the test at the first mismatch. With EXPECT, a deletion that removed nothing
      // would keep this loop running for ever.
      ASSERT_EQ(memo_->text(), platform::textOfLines(rest)) << fromTheFront;
      ASSERT_EQ(memo_->lines(), rest) << fromTheFront;
    }
    EXPECT_EQ(memo_->text(), "");
  }
}

}  // namespace

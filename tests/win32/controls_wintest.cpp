// The button and memo peers: clicks and focus as the user gives them, the keys that the
// dialog manager takes, the memo's text and lines as the EDIT lays them out, its colours.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <pru/proptext/code_page.h>
#include "backends/win32/memo_lines.h"
#include "tests/win32/window_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using win32_testing::Log;

// The window, its peers and the log of reported events come from the fixture. The tests act either
// through the peers, as the program does, or through window messages and keys, as the user does,
// and the log tells which of the two was reported.
class Win32ControlsTest : public win32_testing::WindowFixture {
 protected:
  std::string memoText() const { return memo_->text(); }
};

TEST_F(Win32ControlsTest, AClickFocusesTheButtonThenIsReported) {
  showWindow();
  // BM_CLICK makes the button act out a press and release of the mouse, which takes the focus
  // first; hence the order of the two entries.
  SendMessageA(handleOf(*button2_), BM_CLICK, 0, 0);
  EXPECT_EQ(log_, (Log{"Button2 focused", "Button2 click"}));
  EXPECT_TRUE(button2_->focused());
}

TEST_F(Win32ControlsTest, TheFocusThatTheLiveObjectGivesIsNotReported) {
  showWindow();
  button2_->setFocus();
  memo_->setFocus();
  EXPECT_TRUE(memo_->focused());
  EXPECT_FALSE(button2_->focused());
  // Focus set by the program must not come back as an event, or a live object would be told of its
  // own change.
  EXPECT_EQ(log_, Log{});
}

TEST_F(Win32ControlsTest, EnterClicksTheFocusedButtonAndTabMovesOnInTabOrder) {
  // Button2 is last in the order, so the first Tab from it has to wrap round to Button1.
  window_->setTabOrder({button1_.get(), memo_.get(), button2_.get()});
  showWindow();
  button2_->setFocus();
  pressKey(VK_RETURN);
  EXPECT_EQ(log_, Log{"Button2 click"});
  // Clears the click, so that the last check holds only what the Tab key caused. Unlike
  // setFocus(), focus moved by the key is reported.
  log_.clear();
  pressKey(VK_TAB);
  EXPECT_TRUE(button1_->focused());
  pressKey(VK_TAB);
  EXPECT_TRUE(memo_->focused());
  EXPECT_EQ(log_, (Log{"Button1 focused", "Memo1 focused"}));
}

TEST_F(Win32ControlsTest, TheDefaultFrameGoesWithTheFocusAndLeavesTheOtherStylesAlone) {
  showWindow();
  HWND button1 = handleOf(*button1_);
  HWND button2 = handleOf(*button2_);
  const auto style = [](HWND button) {
    return static_cast<DWORD>(GetWindowLongPtrA(button, GWL_STYLE));
  };
  // Everything but the bits for the kind of button. Both buttons are checked against this one
  // value, so a change of frame that disturbed another style would show, as would a difference
  // between the two.
  const DWORD others = style(button1) & ~BS_TYPEMASK;
  button2_->setFocus();
  EXPECT_EQ(style(button2), others | BS_DEFPUSHBUTTON);
  EXPECT_EQ(style(button1), others | BS_PUSHBUTTON);
  button1_->setFocus();
  EXPECT_EQ(style(button1), others | BS_DEFPUSHBUTTON);
  EXPECT_EQ(style(button2), others | BS_PUSHBUTTON);
  // Enter clicks the button with the frame.
  pressKey(VK_RETURN);
  EXPECT_EQ(log_, Log{"Button1 click"});
  // With the focus on a control that isn't a button, neither button keeps the default frame.
  memo_->setFocus();
  EXPECT_EQ(style(button1), others | BS_PUSHBUTTON);
  EXPECT_EQ(style(button2), others | BS_PUSHBUTTON);
}

TEST_F(Win32ControlsTest, InTheMemoEnterBreaksTheLineWhileTabAndEscapeLeaveIt) {
  window_->setTabOrder({memo_.get(), button1_.get(), button2_.get()});
  showWindow();
  memo_->setText("ab");
  memo_->setFocus();
  // Puts the caret after the b, so that Enter adds its break at the end and not inside the text.
  SendMessageA(handleOf(*memo_), EM_SETSEL, 2, 2);
  pressKey(VK_RETURN);
  EXPECT_EQ(memoText(), "ab\r\n");
  pressKey(VK_ESCAPE);
  EXPECT_TRUE(memo_->focused());
  pressKey(VK_TAB);
  EXPECT_TRUE(button1_->focused());
  EXPECT_EQ(memoText(), "ab\r\n");
  // Only the Enter key changed the text: one edit, and none for Escape or Tab.
  EXPECT_EQ(log_, (Log{"Memo1 edited", "Button1 focused"}));
}

TEST_F(Win32ControlsTest, OnlyTheUsersTypingIsAnEdit) {
  memo_->setText("Prueba de \r\ngrabaci\xF3n/lectura\r\nde componentes");
  EXPECT_EQ(memoText(), "Prueba de \r\ngrabaci\xF3n/lectura\r\nde componentes");
  EXPECT_EQ(log_, Log{});
  // The character goes straight to the EDIT, so neither a visible window nor the focus is needed.
  SendMessageA(handleOf(*memo_), WM_CHAR, 'x', 1);
  EXPECT_EQ(log_, Log{"Memo1 edited"});
}

// Appending adds the line and CR LF after a CR LF when the text lacks a final break, reports
// no edit, and keeps the lines laid out before; after the user's typing too.
TEST_F(Win32ControlsTest, AppendingALineAddsItAfterTheText) {
  const struct {
    const char* what;
    // Brings the memo to its starting text and must leave the log empty, since the check after the
    // append expects no entries at all.
    std::function<void()> before;
    std::string line;
    std::string text;
    Lines lines;
  } cases[] = {
      {"an empty memo", [&] { memo_->setText(""); }, "uno", "uno\r\n", {"uno"}},
      {"no final break", [&] { memo_->setText("abc"); }, "uno", "abc\r\nuno\r\n", {"abc", "uno"}},
      {"a final break",
       [&] { memo_->setText("abc\r\n"); },
       "uno",
       "abc\r\nuno\r\n",
       {"abc", "uno"}},
      {"an empty line", [&] { memo_->setText("abc\r\n"); }, "", "abc\r\n\r\n", {"abc", ""}},
      {"the user's typing",
       [&] {
         memo_->setText("abc\r\n");
         // "abc" and its CR LF are five characters, so the caret goes to the empty last line and
         // the x lands there.
         SendMessageA(handleOf(*memo_), EM_SETSEL, 5, 5);
         SendMessageA(handleOf(*memo_), WM_CHAR, 'x', 1);
         // Typing is reported as an edit; the entry is dropped so that the log shows only what the
         // append does.
         log_.clear();
       },
       "uno",
       "abc\r\nx\r\nuno\r\n",
       {"abc", "x", "uno"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    // Has the lines laid out and kept before the append, so that the append is tested on kept
    // lines and not only on ones read afresh.
    memo_->lines();
    memo_->appendLine(c.line);
    EXPECT_EQ(memoText(), c.text);
    EXPECT_EQ(memo_->lines(), c.lines);
    EXPECT_EQ(log_, Log{});
    // A second line follows the first.
    memo_->appendLine("dos");
    EXPECT_EQ(memoText(), c.text + "dos\r\n");
    Lines more = c.lines;
    more.push_back("dos");
    EXPECT_EQ(memo_->lines(), more);
  }
}

// A break ends a line and doesn't begin another: "\r\n" is one empty line, while an empty text has
// no lines at all.
TEST_F(Win32ControlsTest, TheLinesAreThoseThatTheMemoShows) {
  const struct {
    const char* what;
    std::string text;
    Lines expected;
  } cases[] = {
      {"the sample",
       "Prueba de \r\ngrabaci\xF3n/lectura\r\nde componentes",
       {"Prueba de ", "grabaci\xF3n/lectura", "de componentes"}},
      {"a final break adds no line", "one\r\ntwo\r\n", {"one", "two"}},
      {"empty lines inside stay", "one\r\n\r\n\r\ntwo", {"one", "", "", "two"}},
      {"an empty text has none", "", {}},
      {"a break alone is one empty line", "\r\n", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    memo_->setText(c.text);
    EXPECT_EQ(memo_->lines(), c.expected);
  }
}

TEST_F(Win32ControlsTest, AParagraphWiderThanTheMemoIsSeveralLines) {
  const std::string paragraph = "Una frase bastante larga que no cabe en una sola linea del memo";
  memo_->setText(paragraph);
  const Lines lines = memo_->lines();
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) joined += line;
  // Wrapping loses no characters: the space at which a line is broken stays in one of the pieces,
  // so the pieces put together are the paragraph.
  EXPECT_EQ(joined, paragraph);
  // Without word wrap it is one line.
  memo_->setWordWrap(false);
  EXPECT_EQ(memo_->lines(), Lines{paragraph});
}

// The lines are laid out once and kept: whatever changes the text or its layout, by the
// program, the user or anyone who sends the EDIT a message, shows in the next lines().
TEST_F(Win32ControlsTest, EveryChangeIsSeenByTheNextLines) {
  const std::string paragraph = "Una frase bastante larga que no cabe en una sola linea del memo";
  // Twice the height that each case starts from, so that the paragraph breaks at other places.
  platform::native::FontSpec big{"MS Sans Serif", -22, 1, 0};
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"the text", [&] { memo_->setText("uno\r\ndos"); }},
      {"the user's typing", [&] { SendMessageA(handleOf(*memo_), WM_CHAR, 'x', 1); }},
      {"the bounds",
       [&] {
         memo_->setBounds({8, 8, 60, 177});
       }},
      {"the font", [&] { memo_->setFont(big); }},
      {"word wrap", [&] { memo_->setWordWrap(false); }},
      {"a text sent by anyone",
       [&] { SendMessageA(handleOf(*memo_), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("z")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case undoes what the one before it changed, wrap, font and bounds alike, so all start
    // from the same wrapped paragraph.
    memo_->setWordWrap(true);
    memo_->setFont({"MS Sans Serif", -11, 1, 0});
    memo_->setBounds({8, 8, 137, 177});
    memo_->setText(paragraph);
    // This call is what fills the kept lines; without it the change would have nothing stale to
    // leave behind.
    const Lines before = memo_->lines();
    // A paragraph on a single line would hide a change of width or of word wrap.
    ASSERT_GT(before.size(), 1u);
    c.change();
    const Lines after = memo_->lines();
    EXPECT_NE(after, before);
    // What the EDIT shows now, read afresh.
    EXPECT_EQ(after, backends::win32::memoLines(handleOf(*memo_)));
  }
}

TEST_F(Win32ControlsTest, ALineLongerThan4096CharactersIsCut) {
  // With wrapping on, the 5000 characters would be broken into short lines and the limit wouldn't
  // be reached.
  memo_->setWordWrap(false);
  memo_->setText(std::string(5000, 'x') + "\r\nend");
  // The cut loses the last 904 characters of that line alone; the next line is still found whole.
  EXPECT_EQ(memo_->lines(), (Lines{std::string(4096, 'x'), "end"}));
}

TEST_F(Win32ControlsTest, TurningWordWrapOffKeepsTheMemoAsItWas) {
  window_->setTabOrder({button1_.get(), memo_.get(), button2_.get()});
  showWindow();
  memo_->setText("kept");
  memo_->setFocus();
  memo_->setWordWrap(false);
  // The handle is asked for after the change, because an EDIT's horizontal scrolling style is
  // settled at its creation and the memo may now be another window.
  HWND memo = handleOf(*memo_);
  EXPECT_NE(GetWindowLongPtrA(memo, GWL_STYLE) & ES_AUTOHSCROLL, 0);
  EXPECT_EQ(memoText(), "kept");
  EXPECT_TRUE(memo_->focused());
  // The memo must still come right after Button1 for the Tab key.
  EXPECT_EQ(GetNextDlgTabItem(mainWindow(), handleOf(*button1_), FALSE), memo);
  RECT area{};
  GetWindowRect(memo, &area);
  // The bounds were given relative to the main window while GetWindowRect answers in screen
  // coordinates. The 2 has the rectangle converted as two points.
  MapWindowPoints(nullptr, mainWindow(), reinterpret_cast<POINT*>(&area), 2);
  EXPECT_EQ(area.left, 8);
  EXPECT_EQ(area.top, 8);
  EXPECT_EQ(area.right - area.left, 137);
  EXPECT_EQ(area.bottom - area.top, 177);
  // Neither the text nor the focus that the memo keeps may be reported as if the user had acted.
  EXPECT_EQ(log_, Log{});
}

TEST_F(Win32ControlsTest, TheMemoPaintsInItsColourAndItsFontsColour) {
  memo_->setColor(RGB(0, 255, 0));
  font_.color = RGB(0, 0, 255);
  memo_->setFont(font_);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Asks the main window what an EDIT asks its parent before it paints. The answer comes in two
  // parts: the brush for the background, and the text and background colours set in the device
  // context, so no painting is needed to check them.
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(mainWindow(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(memory),
                   reinterpret_cast<LPARAM>(handleOf(*memo_))));
  ASSERT_NE(brush, nullptr);
  LOGBRUSH described{};
  GetObjectA(brush, sizeof described, &described);
  EXPECT_EQ(described.lbColor, RGB(0, 255, 0));
  EXPECT_EQ(GetBkColor(memory), RGB(0, 255, 0));
  EXPECT_EQ(GetTextColor(memory), RGB(0, 0, 255));
  // The brush isn't deleted here, as it belongs to the side that answered the message.
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST_F(Win32ControlsTest, AFailureInAHandlerLeavesTheMessageLoop) {
  button1Events_.setOnClick([] { throw std::runtime_error("from the handler"); });
  showWindow();
  // Posted and not sent, so that the click is handled inside the loop below; a sent one would run
  // the handler before the loop starts.
  PostMessageA(handleOf(*button1_), BM_CLICK, 0, 0);
  try {
    backend_.runMessageLoop();
    // Reached only if the loop returns normally, which would mean that the exception was lost on
    // its way out.
    ADD_FAILURE() << "the failure did not leave the loop";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "from the handler");
  }
}

}  // namespace

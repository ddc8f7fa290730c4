// The backend's dialogs and message boxes: modal for the whole application and owned by the
// hidden window, where they open, what they show and what they return, and their cancel.
#include <windows.h>

#include <colordlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/win32/dialog_answerer.h"
#include "tests/win32/window_fixture.h"

namespace {

using win32_testing::DialogAnswerer;

// The zeroed buffer makes a missing control read as an empty string. Text beyond 511 characters is
// cut.
std::string fieldText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The file name stands in a combo box or in a plain edit control, depending on the style of the
// dialog, so the combo box is tried first and the edit control is the fallback.
HWND fileNameField(HWND dialog) {
  HWND field = GetDlgItem(dialog, cmb13);
  return field != nullptr ? field : GetDlgItem(dialog, edt1);
}

class Win32DialogsTest : public win32_testing::WindowFixture {
 protected:
  Win32DialogsTest() {
    // The window must be visible before the button can take the focus. expectBackToTheWindow()
    // later relies on the focus having started here.
    showWindow();
    button1_->setFocus();
  }

  // What is seen of the application while the dialog is open.
  struct Seen {
    HWND owner = nullptr;
    // Starts as true, the opposite of what the tests expect, so a dialog that was never seen
    // cannot pass for a modal one.
    bool mainWindowEnabled = true;
    std::string caption;
    std::string text;
  };
  // Must be called from inside the answer, while the dialog is still open. The text is that of the
  // control with the id 0xFFFF, which in a message box is the message; it matters only to the
  // tests of the boxes.
  Seen see(HWND dialog) const {
    return {GetWindow(dialog, GW_OWNER), IsWindowEnabled(mainWindow()) != 0,
            [&] {
              char caption[256] = {};
              GetWindowTextA(dialog, caption, sizeof caption);
              return std::string(caption);
            }(),
            fieldText(dialog, 0xFFFF)};
  }

  // After the dialog: the window is usable again and the focus is back on the button.
  void expectBackToTheWindow() {
    EXPECT_TRUE(IsWindowEnabled(mainWindow()));
    EXPECT_EQ(GetActiveWindow(), mainWindow());
    EXPECT_TRUE(button1_->focused());
  }

  // GetTempPathA ends the path with a backslash, so the tests append a bare file name to it.
  std::string folder_ = [] {
    char path[MAX_PATH] = {};
    GetTempPathA(sizeof path, path);
    return std::string(path);
  }();
};

TEST_F(Win32DialogsTest, TheFileDialogOpensOnTheLastNameAndReturnsTheFullPath) {
  Seen seen;
  std::string shownName;
  const std::string name = folder_ + "chosen name";
  // The answerer has to exist before the dialog is opened: runFileDialog() returns only after the
  // dialog has closed, and it is the timer, running in the dialog's own message loop, that closes
  // it.
  DialogAnswerer answerer([&](HWND dialog) {
    seen = see(dialog);
    // The field may be either of two controls, so its id is asked of the window that was found.
    shownName = fieldText(dialog, GetDlgCtrlID(fileNameField(dialog)));
    SetWindowTextA(fileNameField(dialog), name.c_str());
    // The same command that a click on the OK button sends: the id in the low word and BN_CLICKED,
    // which is 0, in the high word.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  platform::native::FileDialogRequest request;
  request.save = true;
  request.fileName = folder_ + "last.txt";
  EXPECT_EQ(backend_.runFileDialog(request), std::optional<std::string>(name));
  EXPECT_TRUE(answerer.answered());
  EXPECT_EQ(seen.owner, backend_.applicationWindow());
  EXPECT_FALSE(seen.mainWindowEnabled);
  // The request held the full path, but the dialog shows just the name and opens in the folder.
  EXPECT_EQ(shownName, "last.txt");
  expectBackToTheWindow();
}

TEST_F(Win32DialogsTest, ACancelOrANameTooLongForTheBufferGivesNothing) {
  {
    DialogAnswerer answerer([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(backend_.runFileDialog({}), std::nullopt);
    EXPECT_TRUE(answerer.answered());
  }
  {
    // A name that is valid in itself, so that the size of the buffer alone decides the outcome.
    const std::string name = folder_ + std::string(40, 'n');
    DialogAnswerer answerer([&](HWND dialog) {
      SetWindowTextA(fileNameField(dialog), name.c_str());
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    platform::native::FileDialogRequest request;
    request.bufferSize = static_cast<int>(name.size());  // no room for the null
    EXPECT_EQ(backend_.runFileDialog(request), std::nullopt);
    EXPECT_TRUE(answerer.answered());
  }
  expectBackToTheWindow();
}

TEST_F(Win32DialogsTest, TheColourDialogReturnsTheColourAndTheCustomColours) {
  Seen seen;
  DialogAnswerer answerer([&](HWND dialog) {
    seen = see(dialog);
    SetDlgItemTextA(dialog, COLOR_RED, "10");
    SetDlgItemTextA(dialog, COLOR_GREEN, "20");
    SetDlgItemTextA(dialog, COLOR_BLUE, "30");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  platform::native::ColorDialogRequest request;
  request.color = RGB(1, 2, 3);
  // All entries are alike except the one at index 3, so a custom colour that is lost or moved to
  // another place shows in the comparison.
  request.customColors.fill(0xFFFFFFFF);
  request.customColors[3] = RGB(7, 8, 9);
  const auto answer = backend_.runColorDialog(request);
  ASSERT_TRUE(answer.has_value());
  // The typed 10, 20, 30 must come back and not the 1, 2, 3 of the request.
  EXPECT_EQ(answer->color, RGB(10, 20, 30));
  EXPECT_EQ(answer->customColors, request.customColors);
  EXPECT_EQ(seen.owner, backend_.applicationWindow());
  EXPECT_FALSE(seen.mainWindowEnabled);
  expectBackToTheWindow();
}

TEST_F(Win32DialogsTest, TheFontDialogTellsWhetherTheScriptOrTheColourWasChosen) {
  const struct {
    const char* what;
    // The control whose selection the answer changes; 0 leaves the dialog as it opened.
    int combo;
    bool scriptChanged;
    bool colorChanged;
  } cases[] = {{"nothing chosen", 0, false, false},
               {"the script", cmb5, true, false},
               {"the colour", cmb4, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string face;
    DialogAnswerer answerer([&](HWND dialog) {
      face = fieldText(dialog, cmb1);
      if (c.combo != 0) {
        HWND combo = GetDlgItem(dialog, c.combo);
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        // CB_SETCURSEL does not notify the parent, so the notification that a user's choice would
        // cause is sent by hand. Without it the dialog would not learn of the selection.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(c.combo, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
      }
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    platform::native::FontDialogRequest request;
    request.font = {"MS Sans Serif", -11, 400, false, false, false, 1};
    request.color = RGB(0, 0, 0);
    const auto answer = backend_.runFontDialog(request);
    // Stops the test here when there is no answer, since the lines below dereference it.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(face, "MS Sans Serif");
    EXPECT_EQ(answer->font.faceName, "MS Sans Serif");
    EXPECT_EQ(answer->font.height, -11);
    EXPECT_EQ(answer->font.weight, 400);
    EXPECT_EQ(answer->scriptChanged, c.scriptChanged);
    EXPECT_EQ(answer->colorChanged, c.colorChanged);
  }
  expectBackToTheWindow();
}

TEST_F(Win32DialogsTest, EachDialogOpensInTheMiddleOfTheScreenThatHoldsTheMainWindow) {
  MONITORINFO monitor{};
  // GetMonitorInfoA fails unless the size is filled in first.
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(mainWindow(), MONITOR_DEFAULTTONEAREST), &monitor));
  // The work area leaves out the taskbar, so the middle of it can differ from the middle of the
  // whole screen.
  const RECT work = monitor.rcWork;
  platform::native::FileDialogRequest save;
  save.save = true;
  platform::native::FileDialogRequest oldStyle;
  oldStyle.explorer = false;
  platform::native::FontDialogRequest font;
  font.font = {"MS Sans Serif", -11, 400, false, false, false, 1};
  const struct {
    const char* what;
    std::function<void()> open;
  } cases[] = {{"open", [&] { backend_.runFileDialog({}); }},
               {"save", [&] { backend_.runFileDialog(save); }},
               {"old-style open", [&] { backend_.runFileDialog(oldStyle); }},
               {"colour", [&] { backend_.runColorDialog({}); }},
               {"font", [&] { backend_.runFontDialog(font); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RECT shown{};
    DialogAnswerer answerer([&](HWND dialog) {
      // Measured before the cancel, because the window is gone once the dialog has closed.
      GetWindowRect(dialog, &shown);
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    c.open();
    // Without an answer the rectangle would still be all zeros and the checks below would say
    // nothing about the dialog.
    ASSERT_TRUE(answerer.answered());
    // As much of the work area on either side, give or take the odd pixel.
    EXPECT_GE(shown.left, work.left);
    EXPECT_GE(shown.top, work.top);
    // The margins differ by one when the space left over is odd: in a work area from 0 to 1024, a
    // dialog 401 wide may stand from 311 to 712, which leaves 311 on the left and 312 on the
    // right.
    EXPECT_NEAR(shown.left - work.left, work.right - shown.right, 1);
    EXPECT_NEAR(shown.top - work.top, work.bottom - shown.bottom, 1);
  }
  expectBackToTheWindow();
}

TEST_F(Win32DialogsTest, TheErrorBoxBearsTheCaptionAndTheText) {
  Seen seen;
  // A message box has the same window class as the common dialogs, so the same answerer finds it.
  DialogAnswerer answerer([&](HWND box) {
    seen = see(box);
    SendMessageA(box, WM_COMMAND, IDOK, 0);
  });
  backend_.showErrorBox("Pru", "Cannot open file C:\\missing.txt.");
  EXPECT_TRUE(answerer.answered());
  EXPECT_EQ(seen.owner, backend_.applicationWindow());
  EXPECT_FALSE(seen.mainWindowEnabled);
  EXPECT_EQ(seen.caption, "Pru");
  EXPECT_EQ(seen.text, "Cannot open file C:\\missing.txt.");
  expectBackToTheWindow();
}

TEST_F(Win32DialogsTest, TheStartUpFailureBoxHasNoOwner) {
  Seen seen;
  DialogAnswerer answerer([&](HWND box) {
    seen = see(box);
    SendMessageA(box, WM_COMMAND, IDOK, 0);
  });
  backend_.showStartupFailureBox("Application Error", "Exception EFOpenError in module pru.exe");
  EXPECT_TRUE(answerer.answered());
  // Null is also what an unused Seen holds; the caption and the text below show that the box was
  // really looked at.
  EXPECT_EQ(seen.owner, nullptr);
  EXPECT_EQ(seen.caption, "Application Error");
  EXPECT_EQ(seen.text, "Exception EFOpenError in module pru.exe");
}

}  // namespace

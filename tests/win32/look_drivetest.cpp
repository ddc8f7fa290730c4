// The colour and font commands of the Windows program through the system's own dialogs, their
// effect seen in the saved memo file, compared with what the headless backend writes for the
// same choices.
#include <windows.h>

#include <colordlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/win32/headless_reference.h"
#include "tests/win32/pru_process.h"
#include "tests/win32/win_temp_folder.h"

namespace {

using win32_testing::PruProcess;

// The colour list of the font dialog: the sixteen colours of the classic palette, red tenth.
constexpr WPARAM kRedInTheColourList = 9;

// Each test first takes the expected file from a HeadlessReference, then drives a real process
// through the same choices and compares the saved bytes. The memo's colour and font are thus
// judged only by what the program writes.
class PruLook : public testing::Test {
 protected:
  // Saves the memo through "Guardar prop. Memo" and returns the file's bytes.
  std::string saveMemo(PruProcess& pru, const std::string& name) {
    pru.clickButton("Guardar prop. Memo");
    HWND save = pru.waitForDialog();
    // A helper that returns a string cannot use ASSERT, so a missing dialog becomes a text that
    // matches no expected file and the caller's comparison fails.
    if (save == nullptr) return "no save dialog";
    win32_testing::confirmFileName(save, folder_ / name);
    pru.waitUntilNoDialog();
    return win32_testing::readBytes(folder_ / name);
  }

  // The dialog belongs to another process, so the text goes in by message. The timeout of five
  // seconds keeps a hung program from blocking the test.
  static void setField(HWND dialog, int id, const char* text) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
  }

  const std::string executable_ = win32_testing::windowsPath(PRU_EXECUTABLE);
  win32_testing::WinTempFolder folder_;
};

TEST_F(PruLook, TheColourChosenInTheColourDialogColoursTheMemo) {
  win32_testing::HeadlessReference reference;
  // The answer is queued before the click, because the click's command is what asks for the
  // colour.
  reference.backend().queueColor({RGB(255, 0, 0), {}});
  reference.click(*reference.window().Button4);
  const std::string expected = reference.saveWith(*reference.window().Button1, "memo.txt");

  PruProcess pru(executable_);
  pru.clickButton("Color fondo");
  HWND dialog = pru.waitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), pru.applicationWindow());
  // The three fields together spell RGB(255, 0, 0), the colour queued for the reference above.
  setField(dialog, COLOR_RED, "255");
  setField(dialog, COLOR_GREEN, "0");
  setField(dialog, COLOR_BLUE, "0");
  win32_testing::pressOk(dialog);
  pru.waitUntilNoDialog();
  EXPECT_EQ(saveMemo(pru, "memo.txt"), expected);
  // closeAndWait gives an empty optional when the process does not end in time, so this fails on a
  // timeout as well as on a non-zero code.
  EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
}

TEST_F(PruLook, TheFontDialogChangesTheFontsColourOnlyWhenTheUserChoseOne) {
  win32_testing::HeadlessReference reference;
  platform::native::FontDialogAnswer unchanged;
  unchanged.font = {"MS Sans Serif", -11, 400, false, false, false, 0};
  platform::native::FontDialogAnswer red = unchanged;
  red.color = RGB(255, 0, 0);
  red.colorChanged = true;
  reference.backend().queueFont(unchanged);
  reference.click(*reference.window().Button5);
  const std::string expectedUnchanged =
      reference.saveWith(*reference.window().Button1, "unchanged.txt");
  reference.backend().queueFont(red);
  reference.click(*reference.window().Button5);
  const std::string expectedRed = reference.saveWith(*reference.window().Button1, "red.txt");
  // If both files were equal, the comparisons below could not tell a changed colour from an
  // unchanged one.
  ASSERT_NE(expectedRed, expectedUnchanged);

  PruProcess pru(executable_);
  pru.clickButton("Fuente");
  HWND dialog = pru.waitForDialog();
  ASSERT_NE(dialog, nullptr);
  // The dialog must open on the font that the reference answer names, since OK is pressed without
  // choosing a font.
  EXPECT_EQ(win32_testing::textOf(GetDlgItem(dialog, cmb1)), "MS Sans Serif");
  win32_testing::pressOk(dialog);
  pru.waitUntilNoDialog();
  EXPECT_EQ(saveMemo(pru, "unchanged.txt"), expectedUnchanged);

  pru.clickButton("Fuente");
  dialog = pru.waitForDialog();
  ASSERT_NE(dialog, nullptr);
  HWND colours = GetDlgItem(dialog, cmb4);
  // CB_SETCURSEL counts from 0, so 9 picks the tenth entry. It sends no CBN_SELCHANGE to the
  // dialog, so the selection alone would go unnoticed.
  SendMessageA(colours, CB_SETCURSEL, kRedInTheColourList, 0);
  // This is the notification a user's choice would cause: the control's id in the low word, the
  // code in the high word, and the combo box's handle in lParam.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb4, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(colours));
  win32_testing::pressOk(dialog);
  pru.waitUntilNoDialog();
  EXPECT_EQ(saveMemo(pru, "red.txt"), expectedRed);
  EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
}

}  // namespace

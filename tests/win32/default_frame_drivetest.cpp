// The Windows program's default-button frame as the focus moves, by the mouse or by Tab: only
// the button with the focus shows it, also after a dialog or an error box has been closed; with
// the memo focused no button shows it, since none is the window's default.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/win32/pru_process.h"
#include "tests/win32/win_temp_folder.h"

namespace {

using win32_testing::PruProcess;
using Captions = std::vector<std::string>;

const Captions kButtons = {"Color fondo",        "Fuente",
                           "Guardar prop. Memo", "Abrir prop. Memo",
                           "Guardar prop. Form", "Abrir prop. Form"};

// The captions of the buttons that show the default-button frame.
Captions framed(const PruProcess& pru) {
  Captions found;
  for (const std::string& caption : kButtons) {
    const auto style = static_cast<DWORD>(GetWindowLongA(pru.button(caption), GWL_STYLE));
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) found.push_back(caption);
  }
  return found;
}

class PruDefaultFrame : public testing::Test {
 protected:
  // Clicks the button and cancels the dialog that it opens.
  void clickAndCancel(PruProcess& pru, const std::string& caption) {
    pru.clickButton(caption);
    HWND dialog = pru.waitForDialog();
    ASSERT_NE(dialog, nullptr) << caption;
    win32_testing::pressCancel(dialog);
    ASSERT_TRUE(pru.waitUntilNoDialog());
  }

  win32_testing::WinTempFolder folder_;
};

TEST_F(PruDefaultFrame, OnlyTheFocusedButtonShowsItAfterAnErrorBoxAndADialog) {
  PruProcess pru(win32_testing::windowsPath(PRU_EXECUTABLE));
  EXPECT_EQ(framed(pru), Captions{"Guardar prop. Memo"});

  // A failed load: the open dialog, then the error box.
  pru.clickButton("Abrir prop. Memo");
  HWND open = pru.waitForDialog();
  ASSERT_NE(open, nullptr);
  win32_testing::confirmFileName(open, folder_ / "missing.txt");
  HWND box = pru.waitForDialog();
  ASSERT_NE(box, nullptr);
  win32_testing::pressOk(box);
  ASSERT_TRUE(pru.waitUntilNoDialog());
  EXPECT_EQ(pru.focus(), pru.button("Abrir prop. Memo"));
  EXPECT_EQ(framed(pru), Captions{"Abrir prop. Memo"});

  // Tab moves the focus, and the frame with it, to the next button in tab order.
  HWND focus = pru.focus();
  PostMessageA(focus, WM_KEYDOWN, VK_TAB, 1);
  PostMessageA(focus, WM_KEYUP, VK_TAB, 0xC0000001);
  EXPECT_TRUE(pru.waitForFocus(pru.button("Color fondo")));
  EXPECT_EQ(framed(pru), Captions{"Color fondo"});

  for (const std::string caption : {"Fuente", "Color fondo", "Guardar prop. Form"}) {
    SCOPED_TRACE(caption);
    clickAndCancel(pru, caption);
    EXPECT_EQ(pru.focus(), pru.button(caption));
    EXPECT_EQ(framed(pru), Captions{caption});
  }

  // The memo takes the focus: no button is the window's default.
  HWND memo = FindWindowExA(pru.mainWindow(), nullptr, "Edit", nullptr);
  ASSERT_NE(memo, nullptr);
  PostMessageA(memo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(memo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(pru.waitForFocus(memo));
  EXPECT_EQ(framed(pru), Captions{});
  EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
}

}  // namespace

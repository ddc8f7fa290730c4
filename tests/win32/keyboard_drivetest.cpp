// The Windows program at the keyboard, driven from outside as a user types: the focused button
// shows its dotted focus rectangle from the start, also once its window's UI state says to hide
// focus cues (as Windows keeps a window until a key is pressed), and Tab moves it on; Enter and
// Space press the focused button; in the memo Enter breaks the line and presses no button.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/win32/pru_process.h"

namespace {

using win32_testing::PruProcess;

constexpr UINT kPatience = 5000;  // milliseconds

// The UI state of a window of the program (UISF_HIDEFOCUS, ...).
WORD uiStateOf(HWND window) {
  DWORD_PTR state = 0;
  SendMessageTimeoutA(window, WM_QUERYUISTATE, 0, 0, SMTO_ABORTIFHUNG, kPatience, &state);
  return static_cast<WORD>(state);
}

// The window's pixels as the screen shows them, row by row.
struct Look {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

Look lookOf(HWND window) {
  const RECT area = win32_testing::screenRect(window);
  Look look{area.right - area.left, area.bottom - area.top, {}};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, look.width, look.height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, look.width, look.height, screen, area.left, area.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = look.width;
  info.bmiHeader.biHeight = -look.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  look.pixels.resize(static_cast<std::size_t>(look.width) * look.height);
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(look.height), look.pixels.data(), &info,
            DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return look;
}

// Whether a row shows a dotted line, as the focus rectangle is drawn: pixels that alternate
// between two colours over this many pixels. No caption's letters do that.
constexpr int kDottedRun = 24;

bool showsDottedLine(const Look& look) {
  for (int y = 0; y < look.height; ++y) {
    const std::uint32_t* row = &look.pixels[static_cast<std::size_t>(y) * look.width];
    int run = 0;
    for (int x = 0; x + 2 < look.width; ++x) {
      run = row[x] != row[x + 1] && row[x] == row[x + 2] ? run + 1 : 0;
      if (run >= kDottedRun) return true;
    }
  }
  return false;
}

// Whether the button shows its focus rectangle once it does (or no longer does), within the
// patience: a change of focus is painted a moment later.
bool showsFocusRectangle(HWND button, bool expected) {
  const ULONGLONG until = GetTickCount64() + kPatience;
  bool shown = showsDottedLine(lookOf(button));
  while (shown != expected && GetTickCount64() < until) {
    Sleep(20);
    shown = showsDottedLine(lookOf(button));
  }
  return shown;
}

// The window's text once it is the one expected, or after the patience.
std::string waitForText(HWND window, const std::string& expected) {
  const ULONGLONG until = GetTickCount64() + kPatience;
  std::string text = win32_testing::textOf(window);
  while (text != expected && GetTickCount64() < until) {
    Sleep(20);
    text = win32_testing::textOf(window);
  }
  return text;
}

// Hands the key to the control with the focus, as the keyboard would.
void press(const PruProcess& pru, WPARAM key) {
  HWND focus = pru.focus();
  PostMessageA(focus, WM_KEYDOWN, key, 1);
  PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
}

class PruKeyboard : public testing::Test {
 protected:
  // Presses the key on the focused button, which opens the open dialog; cancels it.
  void openAndCancel(WPARAM key) {
    press(pru_, key);
    HWND dialog = pru_.waitForDialog();
    ASSERT_NE(dialog, nullptr) << "no dialog";
    EXPECT_EQ(win32_testing::textOf(dialog), "Open");
    win32_testing::pressCancel(dialog);
    ASSERT_TRUE(pru_.waitUntilNoDialog());
  }

  PruProcess pru_{win32_testing::windowsPath(PRU_EXECUTABLE)};
};

TEST_F(PruKeyboard, TheFocusedButtonShowsItsFocusRectangleFromTheStart) {
  HWND first = pru_.button("Guardar prop. Memo");
  HWND second = pru_.button("Abrir prop. Memo");
  ASSERT_EQ(pru_.focus(), first);
  EXPECT_TRUE(showsFocusRectangle(first, true));
  EXPECT_FALSE(showsFocusRectangle(second, false));

  // The state in which Windows keeps a window that the mouse opened until a key is pressed,
  // handed by the window to its controls: the focused button goes on showing its focus.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(pru_.mainWindow(), WM_UPDATEUISTATE,
                      MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0, SMTO_ABORTIFHUNG,
                      kPatience, &ignored);
  EXPECT_EQ(uiStateOf(first) & UISF_HIDEFOCUS, 0);
  EXPECT_EQ(uiStateOf(second) & UISF_HIDEFOCUS, 0);
  EXPECT_TRUE(showsFocusRectangle(first, true));

  press(pru_, VK_TAB);
  ASSERT_TRUE(pru_.waitForFocus(second));
  EXPECT_TRUE(showsFocusRectangle(second, true));
  EXPECT_FALSE(showsFocusRectangle(first, false));
  EXPECT_EQ(pru_.closeAndWait(), std::optional<DWORD>(0));
}

TEST_F(PruKeyboard, EnterAndSpacePressTheFocusedButtonAndEnterInTheMemoBreaksTheLine) {
  press(pru_, VK_TAB);
  HWND second = pru_.button("Abrir prop. Memo");
  ASSERT_TRUE(pru_.waitForFocus(second));
  openAndCancel(VK_RETURN);
  EXPECT_EQ(pru_.focus(), second);
  openAndCancel(VK_SPACE);
  EXPECT_EQ(pru_.focus(), second);

  HWND memo = FindWindowExA(pru_.mainWindow(), nullptr, "Edit", nullptr);
  ASSERT_NE(memo, nullptr);
  press(pru_, VK_TAB);
  ASSERT_TRUE(pru_.waitForFocus(pru_.button("Color fondo")));
  press(pru_, VK_TAB);
  ASSERT_TRUE(pru_.waitForFocus(memo));
  // Tab selected the whole text; End leaves the caret at its end.
  const std::string before = win32_testing::textOf(memo);
  press(pru_, VK_END);
  press(pru_, VK_RETURN);
  EXPECT_EQ(waitForText(memo, before + "\r\n"), before + "\r\n");
  // Had Enter pressed a button, its dialog would have the focus now.
  EXPECT_EQ(pru_.focus(), memo);
  EXPECT_EQ(pru_.closeAndWait(), std::optional<DWORD>(0));
}

}  // namespace

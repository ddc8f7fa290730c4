// The Windows program at the screen's DPI, 96 to 192 as Wine's LogPixels setting gives it: it
// declares itself DPI aware, so it sees the real DPI, records it in the window file, and
// scales its controls by the window font's measured height against the description's 13.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/win32/pru_process.h"
#include "tests/win32/win_temp_folder.h"

namespace {

using win32_testing::PruProcess;

// Sets the DPI that Wine gives the processes started afterwards, and puts back what was set.
class LogPixels {
 public:
  explicit LogPixels(DWORD dpi) {
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExA(key_, kName, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) ==
        ERROR_SUCCESS) {
      previous_ = value;
    }
    RegSetValueExA(key_, kName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  }
  LogPixels(const LogPixels&) = delete;
  LogPixels& operator=(const LogPixels&) = delete;
  ~LogPixels() {
    if (previous_) {
      RegSetValueExA(key_, kName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*previous_),
                     sizeof *previous_);
    } else {
      RegDeleteValueA(key_, kName);
    }
    RegCloseKey(key_);
  }

 private:
  static constexpr const char* kName = "LogPixels";
  HKEY key_ = nullptr;
  std::optional<DWORD> previous_;
};

bool onWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// The integer value of the window's line "name = value", or -1.
int valueOf(const std::string& file, const std::string& name) {
  const std::string key = "\n  " + name + " = ";
  const std::size_t at = file.find(key);
  return at == std::string::npos ? -1 : std::stoi(file.substr(at + key.size()));
}

// The control's place in its window's client area.
RECT placeIn(HWND window, HWND control) {
  RECT rect = win32_testing::screenRect(control);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class PruAtDpi : public testing::TestWithParam<int> {};

TEST_P(PruAtDpi, SavesTheScreensDpiAndScalesTheControlsByTheMeasuredTextHeight) {
  if (!onWine()) GTEST_SKIP() << "the DPI is set through Wine's LogPixels";
  const int dpi = GetParam();
  const LogPixels setting(dpi);
  win32_testing::WinTempFolder folder;
  PruProcess pru(win32_testing::windowsPath(PRU_EXECUTABLE));
  pru.clickButton("Guardar prop. Form");
  HWND save = pru.waitForDialog();
  ASSERT_NE(save, nullptr);
  win32_testing::confirmFileName(save, folder / "window.txt");
  ASSERT_TRUE(pru.waitUntilNoDialog());
  const std::string file = win32_testing::readBytes(folder / "window.txt");

  EXPECT_EQ(valueOf(file, "PixelsPerInch"), dpi);
  // The description's font height is the platform's default, so reading it changes nothing
  // and the font keeps its 11 pixels at any DPI.
  EXPECT_EQ(valueOf(file, "Font.Height"), -11);
  // The window keeps the outer size of its description; only the controls scale.
  EXPECT_EQ(valueOf(file, "Width"), 364);
  EXPECT_EQ(valueOf(file, "Height"), 220);
  const int measured = valueOf(file, "TextHeight");
  if (dpi == 96) {
    EXPECT_EQ(measured, 13);
  } else {
    EXPECT_GT(measured, 13);
  }
  // Button6 at 160, 144, 113 x 25 in the description, rescaled by measured / 13.
  const RECT button = placeIn(pru.mainWindow(), pru.button("Abrir prop. Form"));
  EXPECT_EQ(button.left, MulDiv(160, measured, 13));
  EXPECT_EQ(button.top, MulDiv(144, measured, 13));
  EXPECT_EQ(button.right, MulDiv(160 + 113, measured, 13));
  EXPECT_EQ(button.bottom, MulDiv(144 + 25, measured, 13));
  EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Wine, PruAtDpi, testing::Values(96, 120, 144, 192),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "dpi";
                         });

}  // namespace

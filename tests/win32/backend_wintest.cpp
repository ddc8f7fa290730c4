// The Win32 backend's application side: the hidden window and its title, the class and owner
// of the main window, the icon, the measures and what the title is made from.
#include "backends/win32/win32_backend.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "backends/win32/window_peer.h"
#include "tests/win32/recording_events.h"

namespace {

// The buffer starts zeroed, so a failed call gives an empty string and the comparison fails
// cleanly. A name longer than 255 characters would be cut.
std::string classOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string textOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

TEST(Win32Backend, TheHiddenWindowCarriesTheTitleAndOwnsTheMainWindow) {
  backends::win32::Win32Backend backend;
  backend.setApplicationTitle("My");
  HWND hidden = backend.applicationWindow();
  EXPECT_EQ(classOf(hidden), "TApplication");
  EXPECT_EQ(textOf(hidden), "My");
  EXPECT_FALSE(IsWindowVisible(hidden));

  // The order of declaration matters: the window is destroyed first, then the events it was
  // created with, and the log last.
  win32_testing::Log log;
  win32_testing::RecordingWindowEvents events(log);
  auto window = backend.createWindow(events);
  HWND main = dynamic_cast<backends::win32::Win32WindowPeer&>(*window).handle();
  EXPECT_EQ(classOf(main), "TPru");
  EXPECT_EQ(GetWindow(main, GW_OWNER), hidden);
  // Creating the window must report no event by itself.
  EXPECT_TRUE(log.empty());
}

TEST(Win32Backend, TheWindowsShowTheExecutablesIcon) {
  backends::win32::Win32Backend backend;
  // A null module means the running executable. Without this check a missing icon could pass
  // unseen, because a null handle from LoadImageA would equal a null class icon.
  ASSERT_NE(FindResourceA(nullptr, "MAINICON", MAKEINTRESOURCEA(14)), nullptr)  // RT_GROUP_ICON
      << "the program has no MAINICON";
  // LR_SHARED makes the system hand out the same handle for the same resource, which is why
  // handles can be compared below. A shared icon must not be destroyed.
  const auto icon = reinterpret_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "MAINICON",
                                                       IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                       GetSystemMetrics(SM_CYICON), LR_SHARED));
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(backend.applicationWindow(), GCLP_HICON)),
            icon);
  win32_testing::Log log;
  win32_testing::RecordingWindowEvents events(log);
  auto window = backend.createWindow(events);
  HWND main = dynamic_cast<backends::win32::Win32WindowPeer&>(*window).handle();
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(main, GCLP_HICON)), icon);
}

TEST(Win32Backend, MeasuresTheScreenAndTheFont) {
  backends::win32::Win32Backend backend;
  EXPECT_EQ(backend.screenPixelsPerInch(), 96);
  platform::native::FontSpec font;
  font.name = "MS Sans Serif";
  // By the Windows convention a negative height measures the characters without the internal
  // leading, so 11 pixels of character give a text height of 13.
  font.height = -11;
  EXPECT_EQ(backend.textHeight(font), 13);
  font.height = -22;
  EXPECT_GT(backend.textHeight(font), 13);
  EXPECT_EQ(backend.systemColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
}

TEST(Win32Backend, GivesWhatTheTitleIsMadeFrom) {
  backends::win32::Win32Backend backend;
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  EXPECT_EQ(backend.executablePath(), path);
  // OEM (code page 437) é is byte 130; in the ANSI code page it is 233.
  EXPECT_EQ(backend.oemToAnsi("Caf\x82.EXE"), "Caf\xE9.EXE");
  // The accented capitals C0 and C9 must become E0 and E9, which lowering only A to Z would miss.
  EXPECT_EQ(backend.lowerCase("MY.TOOL \xC0\xC9"), "my.tool \xE0\xE9");
  EXPECT_EQ(backend.lowerCase(""), "");
}

}  // namespace

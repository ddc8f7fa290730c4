// The Windows program as a user meets it, started under its own name and driven from outside:
// its title, its window and focus at start, the show requests, saving and loading through the
// common dialogs with the same bytes as the headless backend writes, the error box, and the
// exit code when the window is closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/win32/headless_reference.h"
#include "tests/win32/pru_process.h"
#include "tests/win32/win_temp_folder.h"

namespace {

using win32_testing::PruProcess;
using win32_testing::readBytes;

const std::string& pruExecutable() {
  static const std::string path = win32_testing::windowsPath(PRU_EXECUTABLE);
  return path;
}

class PruSession : public testing::Test {
 protected:
  win32_testing::WinTempFolder folder_;
};

TEST_F(PruSession, StartsWithItsWindowAtTheDesignedPlaceAndTheFirstButtonFocused) {
  PruProcess pru(pruExecutable());
  // The executable is pru.exe: the title is "pru", the window's caption "Pru".
  EXPECT_EQ(win32_testing::textOf(pru.applicationWindow()), "pru");
  EXPECT_EQ(win32_testing::textOf(pru.mainWindow()), "Pru");
  EXPECT_EQ(GetWindow(pru.mainWindow(), GW_OWNER), pru.applicationWindow());
  const RECT area = win32_testing::screenRect(pru.mainWindow());
  EXPECT_EQ(area.left, 362);
  EXPECT_EQ(area.top, 189);
  EXPECT_EQ(area.right - area.left, 364);
  EXPECT_EQ(area.bottom - area.top, 220);
  EXPECT_TRUE(IsWindowVisible(pru.mainWindow()));
  EXPECT_FALSE(IsZoomed(pru.mainWindow()));
  EXPECT_EQ(pru.focus(), pru.button("Guardar prop. Memo"));
  EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
}

TEST_F(PruSession, TheShowRequestOpensItMaximisedOrMinimised) {
  {
    PruProcess pru(pruExecutable(), SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(pru.mainWindow()));
    EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
  }
  {
    PruProcess pru(pruExecutable(), SW_SHOWMINNOACTIVE);
    EXPECT_FALSE(IsWindowVisible(pru.mainWindow()));
    EXPECT_TRUE(IsIconic(pru.applicationWindow()));
    EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
  }
}

TEST_F(PruSession, TheTitleIsMadeFromTheExecutablesName) {
  const struct {
    const char* name;
    const char* title;
  } cases[] = {{"MY.TOOL.EXE", "My"}, {"DEMO.EXE", "Demo"}, {"x", "x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string copy = folder_ / c.name;
    ASSERT_TRUE(CopyFileA(pruExecutable().c_str(), copy.c_str(), FALSE));
    PruProcess pru(copy);
    EXPECT_EQ(win32_testing::textOf(pru.applicationWindow()), c.title);
    // The error boxes bear the title.
    pru.clickButton("Abrir prop. Memo");
    HWND open = pru.waitForDialog();
    ASSERT_NE(open, nullptr);
    win32_testing::confirmFileName(open, folder_ / "missing.txt");
    HWND box = pru.waitForDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(win32_testing::textOf(box), c.title);
    win32_testing::pressOk(box);
    ASSERT_TRUE(pru.waitUntilNoDialog());
    EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
  }
}

TEST_F(PruSession, SavesAndLoadsThroughTheDialogsAsTheHeadlessBackendDoes) {
  win32_testing::HeadlessReference reference;
  TPru& headless = reference.window();
  const std::string memoExpected = reference.saveWith(*headless.Button1, "memo.txt");
  const std::string windowExpected = reference.saveWith(*headless.Button3, "window.txt");
  reference.clickWithFile(*headless.Button6, "window.txt");
  const std::string renamedExpected = reference.saveWith(*headless.Button3, "renamed.txt");

  PruProcess pru(pruExecutable());
  // Saving the memo: the save dialog, modal and empty the first time.
  pru.clickButton("Guardar prop. Memo");
  HWND save = pru.waitForDialog();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(GetWindow(save, GW_OWNER), pru.applicationWindow());
  EXPECT_FALSE(IsWindowEnabled(pru.mainWindow()));
  EXPECT_EQ(win32_testing::fileNameOf(save), "");
  win32_testing::confirmFileName(save, folder_ / "memo.txt");
  ASSERT_TRUE(pru.waitUntilNoDialog());
  EXPECT_EQ(readBytes(folder_ / "memo.txt"), memoExpected);

  // Saving the window: the save dialog opens on the last name, in its folder.
  pru.clickButton("Guardar prop. Form");
  save = pru.waitForDialog();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(win32_testing::fileNameOf(save), "memo.txt");
  win32_testing::confirmFileName(save, folder_ / "window.txt");
  ASSERT_TRUE(pru.waitUntilNoDialog());
  EXPECT_EQ(readBytes(folder_ / "window.txt"), windowExpected);
  EXPECT_TRUE(IsWindowEnabled(pru.mainWindow()));
  EXPECT_EQ(pru.focus(), pru.button("Guardar prop. Form"));

  // Loading the window file renames the window, which the next save writes.
  pru.clickButton("Abrir prop. Form");
  HWND open = pru.waitForDialog();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(win32_testing::fileNameOf(open), "");
  win32_testing::confirmFileName(open, folder_ / "window.txt");
  ASSERT_TRUE(pru.waitUntilNoDialog());
  pru.clickButton("Guardar prop. Form");
  save = pru.waitForDialog();
  ASSERT_NE(save, nullptr);
  win32_testing::confirmFileName(save, folder_ / "renamed.txt");
  ASSERT_TRUE(pru.waitUntilNoDialog());
  EXPECT_EQ(readBytes(folder_ / "renamed.txt"), renamedExpected);

  EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
}

TEST_F(PruSession, AFailedLoadShowsTheErrorBoxAndTheWindowGoesOn) {
  PruProcess pru(pruExecutable());
  pru.clickButton("Abrir prop. Memo");
  HWND open = pru.waitForDialog();
  ASSERT_NE(open, nullptr);
  const std::string missing = folder_ / "missing.txt";
  win32_testing::confirmFileName(open, missing);
  HWND box = pru.waitForDialog();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(win32_testing::textOf(box), "pru");
  EXPECT_EQ(win32_testing::messageOf(box), "Cannot open file " + missing + ".");
  EXPECT_EQ(GetWindow(box, GW_OWNER), pru.applicationWindow());
  EXPECT_FALSE(IsWindowEnabled(pru.mainWindow()));
  win32_testing::pressOk(box);
  ASSERT_TRUE(pru.waitUntilNoDialog());
  EXPECT_TRUE(IsWindowEnabled(pru.mainWindow()));

  // Cancelling a dialog touches nothing and shows nothing.
  pru.clickButton("Guardar prop. Memo");
  HWND save = pru.waitForDialog();
  ASSERT_NE(save, nullptr);
  win32_testing::pressCancel(save);
  ASSERT_TRUE(pru.waitUntilNoDialog());
  EXPECT_EQ(folder_.entries(), std::vector<std::string>{});
  EXPECT_EQ(pru.closeAndWait(), std::optional<DWORD>(0));
}

}  // namespace

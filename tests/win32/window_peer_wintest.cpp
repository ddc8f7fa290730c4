// The main window peer: its frame, what it reports of the user's and the system's doing, its
// states with the hidden window in the task bar, its colour and its tab order.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>

#include "backends/win32/modal_scope.h"
#include "tests/win32/window_fixture.h"

namespace {

using win32_testing::Log;

// Each test gets a fresh backend, a window not yet shown and a log that the fixture's constructor
// emptied after its own setup, so the log holds only what the test itself causes.
class Win32WindowPeerTest : public win32_testing::WindowFixture {};

// Gives the outer frame in screen coordinates, as the system sees it and independently of the
// peer's own bounds(). Should the call fail, the rectangle stays all zero and the checks on it
// fail.
RECT windowRect(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return area;
}

TEST_F(Win32WindowPeerTest, PlacesTheOuterFrameWithoutEchoingIt) {
  const RECT area = windowRect(mainWindow());
  EXPECT_EQ(area.left, 362);
  EXPECT_EQ(area.top, 189);
  EXPECT_EQ(area.right - area.left, 364);
  EXPECT_EQ(area.bottom - area.top, 220);
  EXPECT_EQ(window_->bounds(), (platform::native::Bounds{362, 189, 364, 220}));
  window_->setBounds({100, 50, 300, 200});
  EXPECT_EQ(window_->bounds(), (platform::native::Bounds{100, 50, 300, 200}));
  // An exact placement causes no report: this covers the second setBounds, since the log was
  // cleared after the fixture's first.
  EXPECT_EQ(log_, Log{});
}

TEST_F(Win32WindowPeerTest, AWindowTooSmallForTheSystemIsReportedAsItCame) {
  window_->setBounds({10, 10, 20, 20});
  const platform::native::Bounds got = window_->bounds();
  // A captioned window has a smallest width, so the system widens the 20 that was asked. Because
  // the result differs from the request, it is reported, unlike a placement taken as given.
  EXPECT_GT(got.width, 20);
  EXPECT_EQ(log_, Log{"bounds " + win32_testing::describe(got)});
}

TEST_F(Win32WindowPeerTest, TheBoundsOfAMaximisedWindowAreThoseItIsRestoredTo) {
  window_->setWindowState(platform::native::WindowState::Maximized);
  window_->setVisible(true);
  runPending();
  log_.clear();
  // While maximised, new bounds change only the place to restore to: the window stays zoomed,
  // nothing is reported, and the values appear once the state is Normal again.
  window_->setBounds({100, 50, 300, 200});
  EXPECT_TRUE(IsZoomed(mainWindow()));
  EXPECT_EQ(log_, Log{});
  window_->setWindowState(platform::native::WindowState::Normal);
  EXPECT_EQ(window_->bounds(), (platform::native::Bounds{100, 50, 300, 200}));
}

TEST_F(Win32WindowPeerTest, TheFrameExtentsMakeUpTheDifferenceToTheClientArea) {
  RECT client{};
  GetClientRect(mainWindow(), &client);
  const platform::native::FrameExtents frame = window_->frameExtents();
  EXPECT_GT(frame.top, frame.bottom);  // the caption bar
  // A client rectangle starts at 0,0, so its right and bottom are its width and height. With the
  // frame on both sides they must add up to the outer 364 by 220 that the fixture set.
  EXPECT_EQ(frame.left + client.right + frame.right, 364);
  EXPECT_EQ(frame.top + client.bottom + frame.bottom, 220);
}

TEST_F(Win32WindowPeerTest, ReportsWhatTheSystemDoesToTheFrame) {
  showWindow();
  // SWP_NOSIZE makes the zero size ignored, and SWP_NOMOVE below the zero position. Each report
  // still carries all four numbers: the first keeps 364,220 and the second keeps 10,20.
  SetWindowPos(mainWindow(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(mainWindow(), nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(log_, (Log{"bounds 10,20,364,220", "bounds 10,20,400,250"}));
}

TEST_F(Win32WindowPeerTest, ShowingActivatesTheWindowAndShowsTheTaskBarButton) {
  // Shown directly and not through showWindow(), which would clear the "activated" entry checked
  // below.
  window_->setVisible(true);
  EXPECT_TRUE(IsWindowVisible(mainWindow()));
  EXPECT_TRUE(IsWindowVisible(backend_.applicationWindow()));
  EXPECT_EQ(GetActiveWindow(), mainWindow());
  EXPECT_EQ(log_, Log{"activated"});
  window_->setVisible(false);
  EXPECT_FALSE(IsWindowVisible(mainWindow()));
}

TEST_F(Win32WindowPeerTest, ClosingByAnyMeansIsOnlyReported) {
  showWindow();
  SendMessageA(mainWindow(), WM_CLOSE, 0, 0);
  SendMessageA(mainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  SendMessageA(backend_.applicationWindow(), WM_CLOSE, 0, 0);  // from the task bar
  EXPECT_EQ(log_, (Log{"close", "close", "close"}));
  // The peer must not destroy the window on its own: what a close leads to is left to whoever
  // receives the report.
  EXPECT_TRUE(IsWindow(mainWindow()));
}

TEST_F(Win32WindowPeerTest, AMaximisedWindowIsShownMaximised) {
  window_->setWindowState(platform::native::WindowState::Maximized);
  window_->setVisible(true);
  EXPECT_TRUE(IsZoomed(mainWindow()));
  window_->setWindowState(platform::native::WindowState::Normal);
  EXPECT_FALSE(IsZoomed(mainWindow()));
  EXPECT_EQ(window_->bounds(), (platform::native::Bounds{362, 189, 364, 220}));
}

// Bounds past what the system gives a window, set while it is maximised, are those it would
// take in its normal state: as large as its largest tracking size and no smaller than its
// smallest, where the system places a restored window.
TEST_F(Win32WindowPeerTest, BoundsPastTheLimitsSetWhileMaximisedAreTakenAsInTheNormalState) {
  using platform::native::Bounds;
  using platform::native::WindowState;
  // The first two rows stretch only the size from an ordinary position; the last two push the
  // position to the extremes as well. A right edge such as 100 + INT_MAX no longer fits in an int.
  const Bounds asked[] = {{100, 100, INT_MAX, INT_MAX},
                          {100, 100, INT_MIN, INT_MIN},
                          {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                          {INT_MIN, INT_MIN, INT_MIN, INT_MIN}};
  showWindow();
  for (const Bounds& bounds : asked) {
    SCOPED_TRACE(win32_testing::describe(bounds));
    window_->setWindowState(WindowState::Normal);
    window_->setBounds(bounds);
    // What the system grants in the normal state is measured here and serves as the reference for
    // the maximised case.
    const Bounds normal = window_->bounds();
    // Ordinary bounds go in between, so that the restored size cannot simply be left over from the
    // measurement above.
    window_->setBounds({362, 189, 364, 220});
    window_->setWindowState(WindowState::Maximized);
    window_->setBounds(bounds);
    log_.clear();
    window_->setWindowState(WindowState::Normal);
    const Bounds restored = window_->bounds();
    EXPECT_EQ(restored.width, normal.width);
    EXPECT_EQ(restored.height, normal.height);
    // With an extreme position only the size is compared; the position must match just for the
    // rows that start at 100,100.
    if (bounds.left == 100) {
      EXPECT_EQ(restored, normal);
    }
    // The live object learns where the window came back.
    ASSERT_FALSE(log_.empty());
    // Restoring may report more than once, so it is the last report that has to agree with the
    // final bounds.
    EXPECT_EQ(log_.back(), "bounds " + win32_testing::describe(restored));
  }
}

TEST_F(Win32WindowPeerTest, MinimisedTheWindowHidesAndTheTaskBarButtonStandsMinimised) {
  window_->setWindowState(platform::native::WindowState::Minimized);
  // Minimised before it is first shown: making it visible must leave the main window hidden and
  // put only the application window in the task bar, as an icon.
  window_->setVisible(true);
  EXPECT_FALSE(IsWindowVisible(mainWindow()));
  EXPECT_TRUE(IsIconic(backend_.applicationWindow()));
  EXPECT_EQ(window_->bounds(), (platform::native::Bounds{362, 189, 364, 220}));
  log_.clear();

  // The user restores it from the task bar.
  ShowWindow(backend_.applicationWindow(), SW_RESTORE);
  runPending();
  EXPECT_TRUE(IsWindowVisible(mainWindow()));
  EXPECT_FALSE(IsIconic(backend_.applicationWindow()));
  EXPECT_FALSE(IsZoomed(mainWindow()));
  // Reported before the window shows again, which activates it (the system may activate it
  // more than once on the way).
  ASSERT_FALSE(log_.empty());
  // In the log, state 0 is normal, 1 minimised and 2 maximised.
  EXPECT_EQ(log_.front(), "state 0");
  EXPECT_EQ(log_.back(), "activated");
}

TEST_F(Win32WindowPeerTest, TheUsersMinimiseAndMaximiseAreReported) {
  showWindow();
  SendMessageA(mainWindow(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(mainWindow()));
  // The whole log is compared, so the bounds must come before the state. They are read from the
  // peer, which keeps the test free of any screen size.
  EXPECT_EQ(log_, (Log{"bounds " + win32_testing::describe(window_->bounds()), "state 2"}));
  log_.clear();
  SendMessageA(mainWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Minimising reports the state alone: hiding the main window must add no bounds entry.
  EXPECT_EQ(log_, Log{"state 1"});
  EXPECT_FALSE(IsWindowVisible(mainWindow()));
  EXPECT_TRUE(IsIconic(backend_.applicationWindow()));
  log_.clear();
  // Back from the task bar it is maximised again.
  ShowWindow(backend_.applicationWindow(), SW_RESTORE);
  runPending();
  EXPECT_TRUE(IsZoomed(mainWindow()));
  ASSERT_FALSE(log_.empty());
  // State 2 and not 0: the maximised state has to survive the time spent minimised.
  EXPECT_EQ(log_.front(), "state 2");
  EXPECT_EQ(log_.back(), "activated");
}

TEST_F(Win32WindowPeerTest, TheBackgroundTakesTheWindowsColour) {
  window_->setColor(RGB(10, 200, 30));
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made compatible with the screen, not with the memory DC, which starts with a monochrome bitmap
  // and would give one that cannot hold the colour.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // The message carries the DC to paint on, so the background lands in the bitmap and the window
  // need not be shown.
  SendMessageA(mainWindow(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
  EXPECT_EQ(GetPixel(memory, 4, 4), RGB(10, 200, 30));
  // The bitmap must be selected out of the DC before it can be deleted.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST_F(Win32WindowPeerTest, TheTabOrderIsTheOrderOfTheControls) {
  // The reverse of the order in which the fixture creates the controls, so creation order alone
  // cannot pass the test.
  window_->setTabOrder({memo_.get(), button2_.get(), button1_.get()});
  // GW_CHILD gives the child at the top of the Z order, which is also the order that dialog
  // tabbing follows.
  HWND first = GetWindow(mainWindow(), GW_CHILD);
  EXPECT_EQ(first, handleOf(*memo_));
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), handleOf(*button2_));
  EXPECT_EQ(GetNextDlgTabItem(mainWindow(), handleOf(*button2_), FALSE), handleOf(*button1_));
  // From the last control the search wraps round to the first.
  EXPECT_EQ(GetNextDlgTabItem(mainWindow(), handleOf(*button1_), FALSE), handleOf(*memo_));
}

// A modal box enables again only the windows that it disabled.
TEST_F(Win32WindowPeerTest, ADisabledWindowStaysDisabledAfterAModalBox) {
  window_->setVisible(true);
  runPending();
  // Disabled before the scope begins, so the scope finds the window already disabled and must
  // leave it so when it ends.
  window_->setEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(mainWindow()));
  { const backends::win32::ModalScope box; }
  EXPECT_FALSE(IsWindowEnabled(mainWindow()));
  window_->setEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(mainWindow()));
}

}  // namespace

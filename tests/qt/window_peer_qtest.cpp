// The window peer: its outer bounds, caption, colour and state, and what the system reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWindow>
#include <array>
#include <string>
#include <vector>

#include "backends/qt/button_peer.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

using platform::native::Bounds;
using platform::native::WindowState;
using ::testing::ElementsAre;

using WindowPeerTest = WindowFixture;

const Bounds kDesigned{362, 189, 364, 220};

using Extents = std::array<int, 4>;
Extents extents(const platform::native::FrameExtents& f) {
  return {f.left, f.top, f.right, f.bottom};
}

// The state changes among the events.
std::vector<std::string> states(const std::vector<std::string>& log) {
  std::vector<std::string> result;
  for (const std::string& entry : log) {
    if (entry.rfind("state ", 0) == 0) result.push_back(entry);
  }
  return result;
}

// The offscreen platform frames a window only once it is shown: the outer size asked for
// before is kept all the same.
TEST_F(WindowPeerTest, BoundsRoundTripBeforeAndAfterShowing) {
  window_->setBounds(kDesigned);
  EXPECT_EQ(window_->bounds(), kDesigned);
  EXPECT_EQ(extents(window_->frameExtents()), (Extents{0, 0, 0, 0}));
  EXPECT_EQ(windowWidget().geometry(), QRect(362, 189, 364, 220));

  showActive();
  settle();
  EXPECT_EQ(window_->bounds(), kDesigned);
  EXPECT_EQ(windowWidget().frameGeometry(), QRect(362, 189, 364, 220));
  EXPECT_EQ(extents(window_->frameExtents()), (Extents{2, 2, 2, 2}));
  window_->setBounds({100, 50, 300, 200});
  settle();
  EXPECT_EQ(window_->bounds(), (Bounds{100, 50, 300, 200}));
  EXPECT_EQ(windowWidget().frameGeometry(), QRect(100, 50, 300, 200));
  // What the peer was told is not told back.
  EXPECT_THAT(windowEvents_.log, ElementsAre("activated"));
}

TEST_F(WindowPeerTest, MovesAndResizesByTheSystemAreReported) {
  window_->setBounds(kDesigned);
  showActive();
  settle();
  windowEvents_.log.clear();
  windowWidget().windowHandle()->setFramePosition(QPoint(10, 20));
  settle();
  windowWidget().windowHandle()->resize(300, 200);  // the client area; the frame adds 2 a side
  settle();
  EXPECT_THAT(windowEvents_.log, ElementsAre("bounds 10,20,364,220", "bounds 10,20,304,204"));
  EXPECT_EQ(window_->bounds(), (Bounds{10, 20, 304, 204}));
}

TEST_F(WindowPeerTest, ControlsKeepTheirPlaceWhenTheWindowIsResized) {
  platform::native::ControlEvents none;
  auto button = window_->createButton(none);
  window_->setBounds(kDesigned);
  button->setBounds({160, 64, 113, 25});
  showActive();
  window_->setBounds({362, 189, 600, 400});
  settle();
  EXPECT_EQ(static_cast<QtButtonPeer&>(*button).button()->geometry(), QRect(160, 64, 113, 25));
}

TEST_F(WindowPeerTest, StateChangesBySomeoneElseAreReported) {
  showActive();
  windowEvents_.log.clear();
  window_->setWindowState(WindowState::Maximized);
  EXPECT_TRUE(windowWidget().isMaximized());
  windowWidget().showMinimized();
  windowWidget().showNormal();
  EXPECT_THAT(states(windowEvents_.log), ElementsAre("state 1", "state 0"));
}

TEST_F(WindowPeerTest, AStateSetBeforeShowingTakesEffectOnShowing) {
  window_->setWindowState(WindowState::Maximized);
  showActive();
  EXPECT_TRUE(windowWidget().isMaximized());
}

// Maximised, the window fills the screen; its bounds stay those it returns to, and the
// screen-filling geometry is not reported as new bounds, before or after it is restored.
TEST_F(WindowPeerTest, AMaximisedWindowKeepsTheBoundsItReturnsTo) {
  window_->setBounds(kDesigned);
  window_->setWindowState(WindowState::Maximized);
  showActive();
  settle();
  ASSERT_GT(windowWidget().width(), kDesigned.width);
  EXPECT_EQ(window_->bounds(), kDesigned);
  EXPECT_THAT(windowEvents_.log, ElementsAre("activated"));
  windowEvents_.log.clear();
  windowWidget().showNormal();
  settle();
  EXPECT_THAT(windowEvents_.log, ElementsAre("state 0"));
  EXPECT_EQ(window_->bounds(), kDesigned);
}

// Bounds set while the window is maximised (a window file read onto it) leave it maximised
// and are those it returns to, whoever restores it.
TEST_F(WindowPeerTest, BoundsSetWhileMaximisedAreTakenOnReturningToNormal) {
  const Bounds read{100, 50, 300, 200};
  window_->setBounds(kDesigned);
  window_->setWindowState(WindowState::Maximized);
  showActive();
  settle();
  window_->setBounds(read);
  settle();
  EXPECT_TRUE(windowWidget().isMaximized());
  EXPECT_EQ(window_->bounds(), read);
  window_->setWindowState(WindowState::Normal);
  settle();
  EXPECT_EQ(windowWidget().frameGeometry(), QRect(100, 50, 300, 200));

  window_->setWindowState(WindowState::Maximized);
  settle();
  window_->setBounds(kDesigned);
  windowEvents_.log.clear();
  windowWidget().showNormal();
  settle();
  EXPECT_EQ(windowWidget().frameGeometry(), QRect(362, 189, 364, 220));
  EXPECT_THAT(windowEvents_.log, ElementsAre("state 0"));
}

TEST_F(WindowPeerTest, TheCloseBoxOnlyAsks) {
  window_->setBounds(kDesigned);
  showActive();
  settle();
  windowEvents_.log.clear();
  windowWidget().windowHandle()->close();
  settle();
  EXPECT_THAT(windowEvents_.log, ElementsAre("close"));
  EXPECT_TRUE(windowWidget().isVisible());
}

TEST_F(WindowPeerTest, CaptionIsShownAsGiven) {
  // é and € in the code page; "[*]" is no modification mark here.
  window_->setCaption("Caf\xE9 [*] \x80");
  showActive();
  EXPECT_EQ(windowWidget().windowHandle()->title(), QString::fromUtf16(u"Caf\u00E9 [*] \u20AC"));
}

TEST_F(WindowPeerTest, PaintsItsColour) {
  window_->setBounds(kDesigned);
  window_->setColor(0x00336699);  // 0x00BBGGRR
  showActive();
  EXPECT_EQ(windowWidget().grab().toImage().pixelColor(5, 5), QColor(0x99, 0x66, 0x33));
}

}  // namespace
}  // namespace backends::qt::testing

// A window with more controls than stand on it directly, the later ones in groups: they stack,
// take clicks and the focus, and follow the window's size as they would on the window alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <deque>
#include <memory>
#include <vector>

#include "backends/qt/button_peer.h"
#include "backends/qt/control_parents.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The controls on the window itself, a group of them, and a tree of groups two levels deep.
constexpr int kCount = 3 * ControlParents::kPlacesEach + 8;
constexpr platform::native::Bounds kPlace{10, 10, 80, 25};

class ManyControlsTest : public WindowFixture {
 protected:
  ManyControlsTest() {
    window_->setBounds({100, 100, 300, 200});
    for (int i = 0; i < kCount; ++i) {
      peers_.push_back(window_->createButton(events_.emplace_back()));
      peers_.back()->setBounds(kPlace);
    }
  }

  QPushButton* button(int index) const {
    return static_cast<QtButtonPeer&>(*peers_[static_cast<std::size_t>(index)]).button();
  }
  QWidget* at(int x, int y) const { return windowWidget().childAt(x, y); }

  std::deque<RecordingControlEvents> events_;
  std::vector<std::unique_ptr<platform::native::ButtonPeer>> peers_;
};

// A click on a place where every button stands reaches the topmost one that shows: through
// the groups that have none left there, down to the buttons on the window itself.
TEST_F(ManyControlsTest, AClickReachesTheTopmostControlThatShowsThere) {
  showActive();
  for (int i = kCount - 1; i >= 0; --i) {
    RecordingControlEvents& events = events_[static_cast<std::size_t>(i)];
    events.log.clear();
    QTest::mouseClick(windowWidget().windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_THAT(events.log, Contains("click")) << i;
    peers_[static_cast<std::size_t>(i)]->setVisible(false);
  }
}

TEST_F(ManyControlsTest, AControlInAGroupShowsWhereTheGrownWindowReachesAndTakesClicks) {
  showActive();
  peers_.back()->setBounds({500, 10, 80, 25});
  EXPECT_NE(at(510, 20), button(kCount - 1));
  window_->setBounds({100, 100, 700, 200});
  settle();
  EXPECT_EQ(at(510, 20), button(kCount - 1));
  events_.back().log.clear();
  QTest::mouseClick(windowWidget().windowHandle(), Qt::LeftButton, {}, QPoint(510, 20));
  EXPECT_THAT(events_.back().log, ElementsAre("focused", "click"));
}

TEST_F(ManyControlsTest, TabGoesFromTheWindowsControlsIntoTheGroups) {
  std::vector<platform::native::ControlPeer*> order;
  for (const auto& peer : peers_) order.push_back(peer.get());
  window_->setTabOrder(order);
  showActive();
  constexpr int kLastOnTheWindow = ControlParents::kPlacesEach - 1;
  peers_[kLastOnTheWindow]->setFocus();
  for (int i = kLastOnTheWindow + 1; i <= 2 * ControlParents::kPlacesEach + 1; ++i) {
    QTest::keyClick(&windowWidget(), Qt::Key_Tab);
    EXPECT_TRUE(peers_[static_cast<std::size_t>(i)]->focused()) << i;
  }
}

}  // namespace
}  // namespace backends::qt::testing

// The button peer: its caption, its clicks, its focus and the window's tab order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "backends/qt/button_peer.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

using ::testing::ElementsAre;

// Drives a button through its peer and checks the Qt widget beneath it and the events it reports.
// The fixture puts one button in the window, and tests add others where focus has to move between
// them. Tests that click or press keys first make the window active, since focus and keys depend
// on it.
class ButtonPeerTest : public WindowFixture {
 protected:
  ButtonPeerTest() : button_(window_->createButton(buttonEvents_)) {
    button_->setBounds({160, 64, 113, 25});
  }

  QPushButton& button() const { return *static_cast<QtButtonPeer&>(*button_).button(); }

  // Declared before button_ so that it exists when the constructor hands it to createButton and is
  // destroyed only after the peer.
  RecordingControlEvents buttonEvents_;
  std::unique_ptr<platform::native::ButtonPeer> button_;
};

TEST_F(ButtonPeerTest, CaptionHasNoAccelerator) {
  // Qt reads a single & in a button's text as the mark of a shortcut, so the widget must hold &&
  // to show one.
  button_->setCaption("Guardar & abrir \xF3");
  EXPECT_EQ(button().text(), QString::fromUtf16(u"Guardar && abrir \u00F3"));
  EXPECT_TRUE(button().shortcut().isEmpty());
}

TEST_F(ButtonPeerTest, AClickTakesTheFocusAndIsReported) {
  RecordingControlEvents otherEvents;
  auto other = window_->createButton(otherEvents);
  showActive();
  other->setFocus();
  // Drops what showing the window and moving the focus away may have logged.
  buttonEvents_.log.clear();
  QTest::mouseClick(&button(), Qt::LeftButton);
  EXPECT_THAT(buttonEvents_.log, ElementsAre("focused", "click"));
  // The button already has the focus, so Space adds a click but no second "focused".
  QTest::keyClick(&button(), Qt::Key_Space);
  EXPECT_THAT(buttonEvents_.log, ElementsAre("focused", "click", "click"));
}

TEST_F(ButtonPeerTest, ADisabledButtonReportsNothing) {
  showActive();
  button_->setEnabled(false);
  buttonEvents_.log.clear();
  QTest::mouseClick(&button(), Qt::LeftButton);
  EXPECT_THAT(buttonEvents_.log, ElementsAre());
}

TEST_F(ButtonPeerTest, TabFollowsTheTabOrder) {
  RecordingControlEvents secondEvents;
  RecordingControlEvents thirdEvents;
  auto second = window_->createButton(secondEvents);
  auto third = window_->createButton(thirdEvents);
  // Starting from third, the head of this list, two Tabs reach its end without wrapping round.
  window_->setTabOrder({third.get(), button_.get(), second.get()});
  showActive();
  third->setFocus();
  EXPECT_TRUE(third->focused());
  QTest::keyClick(&windowWidget(), Qt::Key_Tab);
  EXPECT_TRUE(button_->focused());
  QTest::keyClick(&windowWidget(), Qt::Key_Tab);
  EXPECT_TRUE(second->focused());
  EXPECT_FALSE(button_->focused());
}

TEST_F(ButtonPeerTest, APeerOutlivingItsWindowDoesNothing) {
  // The widget goes with the window while the peer lives on, so the calls below must cope with
  // having no widget.
  window_.reset();
  button_->setCaption("x");
  button_->setBounds({1, 2, 3, 4});
  button_->setFocus();
  EXPECT_FALSE(button_->focused());
  EXPECT_EQ(static_cast<QtButtonPeer&>(*button_).button(), nullptr);
}

}  // namespace
}  // namespace backends::qt::testing

// The error box and the start-up failure box, and the focus coming back after a modal box.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include "backends/qt/button_peer.h"
#include "tests/qt/dialog_answer.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

using ShowBox = void (platform::native::Backend::*)(std::string_view, std::string_view);

// Runs one test body against two backend methods, passed in as member pointers, then checks
// separately that focus survives a modal box. In both tests the answering callback is registered
// before the box is opened, because the opening call returns only once the box is closed.
class MessageBoxTest : public WindowFixture, public ::testing::WithParamInterface<ShowBox> {};

// The text is shown as it is: markup in a message is no markup.
TEST_P(MessageBoxTest, ShowsCaptionTextErrorIconAndOneOkButton) {
  answerDialog<QMessageBox>([](QMessageBox& box) {
    // The caption goes in as code page bytes and must come out as Unicode: byte F3 becomes U+00F3,
    // and byte 80 in the message becomes U+20AC.
    EXPECT_EQ(box.windowTitle(), QString::fromUtf16(u"Dem\u00F3"));
    EXPECT_EQ(box.text(), QString::fromUtf16(u"Cannot open file /tmp/<b>a</b>\u20AC."));
    // text() returns the markup unchanged in either format, so only this check shows that the tags
    // are not rendered.
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    box.button(QMessageBox::Ok)->click();
  });
  (backend_.*GetParam())("Dem\xF3", "Cannot open file /tmp/<b>a</b>\x80.");
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxTest,
                         ::testing::Values(&platform::native::Backend::showErrorBox,
                                           &platform::native::Backend::showStartupFailureBox));

using ModalFocusTest = WindowFixture;

TEST_F(ModalFocusTest, TheFocusReturnsToTheControlThatHadIt) {
  RecordingControlEvents firstEvents;
  RecordingControlEvents secondEvents;
  auto first = window_->createButton(firstEvents);
  auto second = window_->createButton(secondEvents);
  showActive();
  // The second button takes the focus, so a fallback to the first one would be noticed.
  second->setFocus();
  ASSERT_TRUE(second->focused());
  answerDialog<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(QApplication::activeModalWidget(), &box);
    box.button(QMessageBox::Ok)->click();
  });
  backend_.showErrorBox("Demo", "Fallo");
  // The window system reactivates the window asynchronously, so focus is checked only after that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&windowWidget()));
  EXPECT_TRUE(second->focused());
  EXPECT_FALSE(first->focused());
}

}  // namespace
}  // namespace backends::qt::testing

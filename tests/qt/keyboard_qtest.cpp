// The keyboard on the window as a user meets it: Enter and Space press the focused button,
// Enter in the memo breaks the line, and the focused button shows its focus from the start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "backends/qt/button_peer.h"
#include "backends/qt/memo_peer.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

using ::testing::ElementsAre;

class KeyboardTest : public WindowFixture {
 protected:
  KeyboardTest()
      : first_(window_->createButton(firstEvents_)),
        second_(window_->createButton(secondEvents_)),
        memo_(window_->createMemo(memoEvents_)) {
    // Two buttons alike but for their place, so that they look alike but for the focus.
    first_->setBounds({160, 64, 113, 25});
    first_->setCaption("Guardar prop. Memo");
    second_->setBounds({160, 88, 113, 25});
    second_->setCaption("Guardar prop. Memo");
    memo_->setBounds({8, 8, 137, 177});
    window_->setTabOrder({first_.get(), second_.get(), memo_.get()});
  }

  // Types the key as the keyboard would: to the window, which hands it to its focus.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(windowWidget().windowHandle(), key, modifiers);
  }

  static QImage look(const platform::native::ButtonPeer& button) {
    return static_cast<const QtButtonPeer&>(button).button()->grab().toImage();
  }

  void clearLogs() {
    firstEvents_.log.clear();
    secondEvents_.log.clear();
    memoEvents_.log.clear();
  }

  RecordingControlEvents firstEvents_;
  RecordingControlEvents secondEvents_;
  RecordingControlEvents memoEvents_;
  std::unique_ptr<platform::native::ButtonPeer> first_;
  std::unique_ptr<platform::native::ButtonPeer> second_;
  std::unique_ptr<platform::native::MemoPeer> memo_;
};

TEST_F(KeyboardTest, EnterAndSpacePressTheFocusedButtonOnly) {
  showActive();
  second_->setFocus();
  clearLogs();
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } presses[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                 {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                 {"Space", Qt::Key_Space, Qt::NoModifier}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.what);
    press(p.key, p.modifiers);
    EXPECT_THAT(secondEvents_.log, ElementsAre("click"));
    EXPECT_THAT(firstEvents_.log, ElementsAre());
    secondEvents_.log.clear();
  }
  // Alt+Enter and Ctrl+Enter are not Enter.
  press(Qt::Key_Return, Qt::AltModifier);
  press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_THAT(secondEvents_.log, ElementsAre());
}

TEST_F(KeyboardTest, EnterInTheMemoBreaksTheLineAndPressesNoButton) {
  showActive();
  memo_->setText("ab");
  memo_->setFocus();
  auto& editor = *static_cast<QtMemoPeer&>(*memo_).editor();
  editor.moveCursor(QTextCursor::End);
  clearLogs();
  press(Qt::Key_Return);
  EXPECT_EQ(memo_->text(), "ab\r\n");
  EXPECT_THAT(memoEvents_.log, ElementsAre("edited"));
  EXPECT_THAT(firstEvents_.log, ElementsAre());
  EXPECT_THAT(secondEvents_.log, ElementsAre());
}

// The focus given at start, without any key pressed, shows as it does after Tab.
TEST_F(KeyboardTest, TheFocusedButtonShowsItsFocusAtStartAndAfterTab) {
  showActive();
  second_->setFocus();
  const QImage unfocused = look(*first_);
  first_->setFocus();
  ASSERT_TRUE(first_->focused());
  const QImage focused = look(*first_);
  EXPECT_TRUE(focused != unfocused) << "no focus shown";
  EXPECT_TRUE(look(*second_) == unfocused);

  press(Qt::Key_Tab);
  ASSERT_TRUE(second_->focused());
  EXPECT_TRUE(look(*second_) == focused);
  EXPECT_TRUE(look(*first_) == unfocused);
}

}  // namespace
}  // namespace backends::qt::testing

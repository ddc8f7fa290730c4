// Enabled on the Qt backend: a disabled memo, button or window takes no input and looks
// greyed as the style greys it, and comes back when enabled; a modal box leaves each window
// as enabled as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "backends/qt/button_peer.h"
#include "backends/qt/memo_peer.h"
#include "tests/qt/dialog_answer.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

using ::testing::ElementsAre;

// The pixels of the image that are (nearly) black: the ink of an enabled control's text.
int blackPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // qGray runs from 0 for black to 255 for white, so a mid grey of 128 is not counted while
      // the solid core of a black stroke is; the callers ask only whether the count is above zero.
      if (qGray(image.pixel(x, y)) < 40) ++count;
    }
  }
  return count;
}

// Each test starts with a fresh window holding one memo and one button, both enabled and both
// reading "MMMM"; the window's own events go to the base fixture's log, those of the controls to
// the two logs here.
class EnabledTest : public WindowFixture {
 protected:
  EnabledTest()
      : memo_(window_->createMemo(memoEvents_)), button_(window_->createButton(buttonEvents_)) {
    window_->setBounds({100, 100, 364, 220});
    const platform::native::FontSpec font{"DejaVu Sans", -16, 1, 0, true};
    memo_->setBounds({8, 8, 137, 177});
    memo_->setFont(font);
    // White behind the text, so that dark pixels in the memo's picture can come only from its
    // letters.
    memo_->setColor(0x00FFFFFF);
    memo_->setText("MMMM");
    button_->setBounds({160, 8, 113, 25});
    button_->setFont(font);
    button_->setCaption("MMMM");
  }

  QPlainTextEdit& editor() const { return *static_cast<QtMemoPeer&>(*memo_).editor(); }
  QPushButton& button() const { return *static_cast<QtButtonPeer&>(*button_).button(); }

  // Whether the memo and the button show black text, and take typing and clicks.
  void expectUsable(bool usable) {
    settle();
    EXPECT_EQ(blackPixels(editor().grab().toImage()) > 0, usable);
    EXPECT_EQ(blackPixels(button().grab().toImage()) > 0, usable);
    // Only what the typing and the click below cause may count, not events left from the set-up or
    // an earlier call.
    memoEvents_.log.clear();
    buttonEvents_.log.clear();
    QTest::keyClicks(&editor(), "x");
    QTest::mouseClick(&button(), Qt::LeftButton);
    // The key lands at the start of the text, so an enabled memo reads "xMMMM" and a disabled one
    // still "MMMM".
    EXPECT_EQ(memo_->text() == "xMMMM", usable) << memo_->text();
    EXPECT_EQ(std::count(buttonEvents_.log.begin(), buttonEvents_.log.end(), "click"),
              usable ? 1 : 0);
    // Without this, the next round in which the memo is usable would start from "xMMMM" and its
    // typed text would not match.
    memo_->setText("MMMM");
  }

  // Declared before the peers that are given references to them: members are built in this order
  // and destroyed in reverse, so the logs outlive the peers.
  RecordingControlEvents memoEvents_;
  RecordingControlEvents buttonEvents_;
  std::unique_ptr<platform::native::MemoPeer> memo_;
  std::unique_ptr<platform::native::ButtonPeer> button_;
};

TEST_F(EnabledTest, DisabledControlsOrTheirWindowTakeNoInputAndShowGreyed) {
  struct Case {
    const char* what;
    std::function<void(bool)> setEnabled;
  };
  // Each case ends enabled again, so the window's case starts with controls that are not disabled
  // themselves.
  const Case cases[] = {
      {"the controls",
       [&](bool enabled) {
         memo_->setEnabled(enabled);
         button_->setEnabled(enabled);
       }},
      {"the window", [&](bool enabled) { window_->setEnabled(enabled); }},
  };
  showActive();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setEnabled(false);
    expectUsable(false);
    c.setEnabled(true);
    expectUsable(true);
  }
}

TEST_F(EnabledTest, ADisabledWindowCanStillBeClosedFromTheWindowManager) {
  showActive();
  window_->setEnabled(false);
  windowEvents_.log.clear();
  // Closes the QWindow beneath the widget, not the widget itself.
  windowWidget().windowHandle()->close();
  settle();
  EXPECT_THAT(windowEvents_.log, ElementsAre("close"));
}

TEST_F(EnabledTest, AMessageBoxLeavesEachWindowAsEnabledAsItWas) {
  RecordingWindowEvents otherEvents;
  const std::unique_ptr<platform::native::WindowPeer> other = backend_.createWindow(otherEvents);
  other->setBounds({500, 100, 200, 100});
  other->setVisible(true);
  showActive();
  memo_->setEnabled(false);
  window_->setEnabled(false);
  // Queued first, because showErrorBox does not return until the box is answered.
  answerDialog<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
  backend_.showErrorBox("Demo", "Fallo");
  settle();
  EXPECT_FALSE(windowWidget().isEnabled());
  EXPECT_FALSE(editor().isEnabled());
  EXPECT_TRUE(static_cast<QtWindowPeer&>(*other).widget()->isEnabled());
  // Enabling a parent frees only the children not disabled on their own: the button comes back,
  // the memo stays off.
  window_->setEnabled(true);
  EXPECT_FALSE(editor().isEnabled());
  EXPECT_TRUE(button().isEnabled());
}

}  // namespace
}  // namespace backends::qt::testing

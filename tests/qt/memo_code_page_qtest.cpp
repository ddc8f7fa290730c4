// The memo holds what it shows: what the user types, pastes or drops is in the code page at
// once, a character that the code page lacks shown as the replacement character.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "backends/qt/memo_peer.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

using ::testing::ElementsAre;

// Types the text one key a character, as a keyboard layout that has the characters does
// (QTest's key clicks know ASCII only).
void type(QWidget& widget, const QString& text) {
  for (const QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(&widget, &release);
  }
}

class MemoCodePageTest : public WindowFixture {
 protected:
  MemoCodePageTest() : memo_(window_->createMemo(memoEvents_)) {
    memo_->setBounds({8, 8, 137, 177});
  }

  QPlainTextEdit& editor() const { return *static_cast<QtMemoPeer&>(*memo_).editor(); }
  std::string shown() const { return editor().toPlainText().toStdString(); }

  RecordingControlEvents memoEvents_;
  std::unique_ptr<platform::native::MemoPeer> memo_;
};

TEST_F(MemoCodePageTest, TypedCharactersTheCodePageLacksShowAsReplacementsAtOnce) {
  type(editor(), QString::fromUtf16(u"\u0436 \u65E5\u672C"));
  EXPECT_EQ(shown(), "? ??");
  EXPECT_EQ(memo_->text(), "? ??");
  // Typing goes on after them; a character of the code page stays as typed.
  type(editor(), QString::fromUtf16(u" \u00F3\u20AC"));
  EXPECT_EQ(memo_->text(), "? ?? \xF3\x80");
  EXPECT_EQ(editor().textCursor().position(), 7);
  // A line break within the paragraph (Shift+Enter) stays a line break beside them.
  QTest::keyClick(&editor(), Qt::Key_Return, Qt::ShiftModifier);
  type(editor(), QString::fromUtf16(u"\u0436b"));
  EXPECT_EQ(memo_->text(), "? ?? \xF3\x80\r\n?b");
}

TEST_F(MemoCodePageTest, PastedTextIsHeldAsShownLineByLine) {
  memo_->setText("ab");
  editor().moveCursor(QTextCursor::End);
  // A character outside the first plane (a surrogate pair) is one character, and becomes one
  // replacement character.
  QApplication::clipboard()->setText(QString::fromUtf16(u"\u0436x\n\U0001F600y\n"));
  editor().paste();
  EXPECT_EQ(shown(), "ab?x\n?y\n");
  EXPECT_EQ(memo_->text(), "ab?x\r\n?y\r\n");
  EXPECT_THAT(memo_->lines(), ElementsAre("ab?x", "?y"));
  type(editor(), QStringLiteral("z"));
  EXPECT_EQ(shown(), "ab?x\n?y\nz");
  editor().undo();
  // Undo takes back the paste and its replacements as one step.
  editor().undo();
  EXPECT_EQ(shown(), "ab");
}

TEST_F(MemoCodePageTest, DroppedTextIsHeldAsShown) {
  showActive();
  QMimeData data;
  data.setText(QString::fromUtf16(u"\u05D0\u05D1 ok"));
  const QPoint at = editor().viewport()->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(editor().viewport(), &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(editor().viewport(), &drop);
  EXPECT_EQ(shown(), "?? ok");
}

}  // namespace
}  // namespace backends::qt::testing

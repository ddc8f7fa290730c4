// The memo peer: its lines as the editor lays them out, its text, and the edits it reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <string>
#include <vector>

#include "backends/qt/memo_peer.h"
#include "backends/qt/text_conversion.h"
#include "platform/memo_text.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

using platform::native::FontSpec;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// A fixed-pitch font, so that the wrapping below does not depend on a glyph's width.
const FontSpec kMonospace{"DejaVu Sans Mono", -10, 1, 2};

class MemoPeerTest : public WindowFixture {
 protected:
  MemoPeerTest() : memo_(window_->createMemo(memoEvents_)) {
    memo_->setFont(kMonospace);
    memo_->setBounds({8, 8, width(6), 177});
  }

  // A memo width whose text area holds the given number of characters and not one more.
  int width(int characters) const {
    QPlainTextEdit& edit = editor();
    edit.ensurePolished();
    // The frame and the document's margin on each side, one pixel for the cursor, and two
    // to spare: less than one character more.
    const int margins =
        2 * edit.frameWidth() + 2 * static_cast<int>(edit.document()->documentMargin()) + 1 + 2;
    return margins + characters * QFontMetrics(edit.font()).horizontalAdvance(u'x');
  }

  QPlainTextEdit& editor() const { return *static_cast<QtMemoPeer&>(*memo_).editor(); }

  RecordingControlEvents memoEvents_;
  std::unique_ptr<platform::native::MemoPeer> memo_;
};

struct LayoutCase {
  const char* name;
  std::string text;
  bool wordWrap;
  Lines lines;
};

class MemoLayoutTest : public MemoPeerTest, public ::testing::WithParamInterface<LayoutCase> {};

// The window is never shown: the memo lays its text out for the width it was given all the same.
TEST_P(MemoLayoutTest, LinesAreTheEditorsLines) {
  memo_->setWordWrap(GetParam().wordWrap);
  memo_->setText(GetParam().text);
  EXPECT_EQ(memo_->lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MemoLayoutTest,
    ::testing::Values(
        LayoutCase{"WrappedParagraphAndFinalBreak",
                   "uno dos tres\r\nseis\r\n",
                   true,
                   {"uno ", "dos ", "tres", "seis"}},
        LayoutCase{"BlanksStayAtTheEndOfTheLine", "uno   dos", true, {"uno   ", "dos"}},
        LayoutCase{"LongWordBreaksAtTheCharacter", "abcdefghij", true, {"abcdef", "ghij"}},
        LayoutCase{"NoWordWrap", "uno dos tres", false, {"uno dos tres"}},
        LayoutCase{"EmptyLinesCount", "a\r\n\r\nb", true, {"a", "", "b"}},
        LayoutCase{"OnlyTheLastBreakIsNotCounted", "a\r\n\r\n", true, {"a", ""}},
        LayoutCase{"OneBreakIsOneEmptyLine", "\r\n", true, {""}},
        LayoutCase{"EmptyMemoHasNoLines", "", true, {}},
        LayoutCase{"LoneCrAndLfBreakLines", "a\rb\nc", true, {"a", "b", "c"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(MemoPeerTest, LinesFollowTheWidthOfAShownMemo) {
  memo_->setText("uno dos tres");
  showActive();
  memo_->setBounds({8, 8, width(8), 177});
  EXPECT_EQ(memo_->lines(), (Lines{"uno dos ", "tres"}));
}

// The lines are laid out once and kept: whatever moves a break, by the program, the user or
// the editor itself, shows in the next lines().
TEST_F(MemoPeerTest, EveryChangeIsSeenByTheNextLines) {
  struct Case {
    const char* name;
    std::function<void()> change;
    Lines lines;
  };
  FontSpec wide = kMonospace;
  wide.height = -30;
  const Case cases[] = {
      {"the text", [&] { memo_->setText("uno\r\ndos"); }, {"uno", "dos"}},
      {"the user's typing", [&] { QTest::keyClicks(&editor(), "x "); }, {"x uno ", "dos "}},
      {"the bounds",
       [&] {
         memo_->setBounds({8, 8, width(8), 177});
       },
       {"uno dos "}},
      {"the widget's own size", [&] { editor().resize(width(4), 177); }, {"uno ", "dos "}},
      {"the font", [&] { memo_->setFont(wide); }, {"un", "o ", "do", "s "}},
      {"the widget's own font",
       [&] { editor().setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 30)); },
       {"u", "n", "o ", "d", "o", "s "}},
      {"word wrap", [&] { memo_->setWordWrap(false); }, {"uno dos "}},
      {"the document itself",
       [&] { editor().document()->setPlainText(QStringLiteral("z")); },
       {"z"}},
  };
  for (const Case& c : cases) {
    memo_->setFont(kMonospace);
    memo_->setWordWrap(true);
    memo_->setBounds({8, 8, width(6), 177});
    memo_->setText("uno dos ");
    ASSERT_EQ(memo_->lines(), (Lines{"uno ", "dos "})) << c.name;
    c.change();
    EXPECT_EQ(memo_->lines(), c.lines) << c.name;
  }
}

// The lines as the editor's layout gives them, each paragraph laid out.
Lines laidOutByTheEditor(QPlainTextEdit& editor) {
  Lines lines;
  QTextDocument& document = *editor.document();
  auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document.documentLayout());
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (!block.next().isValid() && block.text().isEmpty()) break;
    layout->ensureBlockLayout(block);
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QTextLine line = block.layout()->lineAt(i);
      lines.push_back(backends::qt::toAnsi(block.text().mid(line.textStart(), line.textLength())));
    }
  }
  return lines;
}

// Paragraphs of every length up to twice what a line holds, of narrow, wide and mixed
// characters: those that surely fit are not laid out, and the lines are the editor's still.
TEST_F(MemoPeerTest, LinesAreTheEditorsWhetherOrNotAParagraphIsLaidOut) {
  const char* pieces[] = {"W", "i", "m", " ", "\xF3", "\x80", "@", "wWi ", ".,"};
  std::string text;
  for (int length = 0; length < 160; ++length) {
    for (int k = 0; k < length; ++k) text += pieces[(length * 7 + k * 3) % std::size(pieces)];
    text += "\r\n";
  }
  for (const char* face : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
    memo_->setFont(FontSpec{face, -12, 1, 2});
    memo_->setBounds({8, 8, 400, 177});
    memo_->setText(text);
    const Lines lines = memo_->lines();
    EXPECT_EQ(lines, laidOutByTheEditor(editor())) << face;
    EXPECT_GT(lines.size(), 170u) << face;  // some paragraphs wrap
  }
}

// A CR, an LF or a CR LF at each place around the end of a block of 16 bytes.
TEST_F(MemoPeerTest, EveryKindOfBreakAtEveryPlaceBreaksTheLine) {
  memo_->setWordWrap(false);
  for (const std::string brk : {"\r", "\n", "\r\n"}) {
    for (std::size_t at = 10; at < 40; ++at) {
      const std::string text = std::string(at, 'a') + brk + std::string(20, 'b') + brk +
                               "\xF3"
                               "c";
      memo_->setText(text);
      EXPECT_EQ(memo_->lines(), (Lines{std::string(at, 'a'), std::string(20, 'b'),
                                       "\xF3"
                                       "c"}))
          << at << " " << brk.size();
      EXPECT_EQ(memo_->text(), std::string(at, 'a') + "\r\n" + std::string(20, 'b') +
                                   "\r\n\xF3"
                                   "c");
    }
  }
}

TEST_F(MemoPeerTest, EachLineIsCutTo4096Characters) {
  memo_->setWordWrap(false);
  memo_->setText(std::string(5000, 'x') + "\r\nabc");
  EXPECT_EQ(memo_->lines(), (Lines{std::string(4096, 'x'), "abc"}));
}

TEST_F(MemoPeerTest, TextRoundTripsThroughTheEditorInTheCodePage) {
  // ó, € and a non-breaking space, which toPlainText() would turn into a space.
  const std::string text = "Prueba de \r\ngrabaci\xF3n \x80\xA0\r\n";
  memo_->setBounds({8, 8, width(20), 177});
  memo_->setText(text);
  EXPECT_EQ(memo_->text(), text);
  EXPECT_EQ(editor().document()->findBlockByNumber(1).text(),
            QString::fromUtf16(u"grabaci\u00F3n \u20AC\u00A0"));
  EXPECT_EQ(memo_->lines(), (Lines{"Prueba de ", "grabaci\xF3n \x80\xA0"}));
}

TEST_F(MemoPeerTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  editor().setPlainText(QString::fromUtf16(u"\u03A9 ok"));
  EXPECT_EQ(memo_->text(), "? ok");
}

TEST_F(MemoPeerTest, OnlyTheUsersEditsAreReported) {
  memo_->setText("abc");
  EXPECT_THAT(memoEvents_.log, ElementsAre());
  QTest::keyClicks(&editor(), "x");
  EXPECT_THAT(memoEvents_.log, ElementsAre("edited"));
}

TEST_F(MemoPeerTest, EnterAndShiftEnterBothBreakTheLine) {
  memo_->setText("");
  QTest::keyClicks(&editor(), "ab");
  QTest::keyClick(&editor(), Qt::Key_Return);
  QTest::keyClicks(&editor(), "cd");
  QTest::keyClick(&editor(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(&editor(), "ef");
  EXPECT_EQ(memo_->text(), "ab\r\ncd\r\nef");
  EXPECT_EQ(memo_->lines(), (Lines{"ab", "cd", "ef"}));
}

// Appending adds the line and CR LF after a CR LF when the text lacks a final break, reports
// no edit and leaves nothing to undo. The lines laid out before are kept and the new ones
// follow them.
TEST_F(MemoPeerTest, AppendingALineAddsItAfterTheText) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::string line;
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"an empty memo", [&] { memo_->setText(""); }, "uno", "uno\r\n", {"uno"}},
      {"no final break", [&] { memo_->setText("abc"); }, "uno", "abc\r\nuno\r\n", {"abc", "uno"}},
      {"a final break",
       [&] { memo_->setText("abc\r\n"); },
       "uno",
       "abc\r\nuno\r\n",
       {"abc", "uno"}},
      {"an empty line", [&] { memo_->setText("abc\r\n"); }, "", "abc\r\n\r\n", {"abc", ""}},
      {"a wrapped line",
       [&] { memo_->setText("abc\r\n"); },
       "uno dos tres",
       "abc\r\nuno dos tres\r\n",
       {"abc", "uno ", "dos ", "tres"}},
      {"a line holding breaks",
       [&] { memo_->setText("abc"); },
       "d\re\r\nf",
       "abc\r\nd\r\ne\r\nf\r\n",
       {"abc", "d", "e", "f"}},
      {"a typed line separator",
       [&] {
         memo_->setText("");
         QTest::keyClicks(&editor(), "ab");
         QTest::keyClick(&editor(), Qt::Key_Return, Qt::ShiftModifier);
       },
       "uno",
       "ab\r\nuno\r\n",
       {"ab", "uno"}},
  };
  for (const Case& c : cases) {
    c.before();
    memo_->lines();
    memoEvents_.log.clear();
    memo_->appendLine(c.line);
    EXPECT_EQ(memo_->text(), c.text) << c.name;
    EXPECT_EQ(memo_->lines(), c.lines) << c.name;
    EXPECT_THAT(memoEvents_.log, ElementsAre()) << c.name;
    EXPECT_FALSE(editor().document()->isUndoAvailable()) << c.name;
  }
}

// The text becomes the other laid-out lines, each followed by CR LF, and the lines those of
// that text laid out afresh.
TEST_F(MemoPeerTest, DeletingALineRemovesOneLaidOutLine) {
  struct Case {
    const char* name;
    std::function<void()> before;
    int index;
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"first", [&] { memo_->setText("a\r\nb\r\nc\r\n"); }, 0, "b\r\nc\r\n", {"b", "c"}},
      {"middle", [&] { memo_->setText("a\r\nb\r\nc\r\n"); }, 1, "a\r\nc\r\n", {"a", "c"}},
      {"last", [&] { memo_->setText("a\r\nb\r\nc\r\n"); }, 2, "a\r\nb\r\n", {"a", "b"}},
      {"the only line", [&] { memo_->setText("a\r\n"); }, 0, "", {}},
      {"no final break", [&] { memo_->setText("a\r\nb"); }, 0, "b\r\n", {"b"}},
      {"a line of a wrapped paragraph",
       [&] { memo_->setText("uno dos tres\r\nx\r\n"); },
       1,
       "uno \r\ntres\r\nx\r\n",
       {"uno ", "tres", "x"}},
      {"after a wrapped line appended",
       [&] {
         memo_->setText("a\r\n");
         memo_->lines();
         memo_->appendLine("uno dos");
       },
       0,
       "uno \r\ndos\r\n",
       {"uno ", "dos"}},
      {"a typed line separator",
       [&] {
         memo_->setText("");
         QTest::keyClicks(&editor(), "ab");
         QTest::keyClick(&editor(), Qt::Key_Return, Qt::ShiftModifier);
         QTest::keyClicks(&editor(), "c");
       },
       0,
       "c\r\n",
       {"c"}},
  };
  for (const Case& c : cases) {
    c.before();
    memo_->lines();
    memoEvents_.log.clear();
    memo_->deleteLine(c.index);
    EXPECT_EQ(memo_->text(), c.text) << c.name;
    EXPECT_EQ(memo_->lines(), c.lines) << c.name;
    EXPECT_THAT(memoEvents_.log, ElementsAre()) << c.name;
    EXPECT_FALSE(editor().document()->isUndoAvailable()) << c.name;
    memo_->setText(memo_->text());
    EXPECT_EQ(memo_->lines(), c.lines) << c.name << ", laid out afresh";
  }
}

TEST_F(MemoPeerTest, DeletingLinesOneByOneKeepsTextAndLinesTogether) {
  for (bool fromTheFront : {true, false}) {
    memo_->setText("uno dos tres\r\n\r\nx\r\ny");
    while (!memo_->lines().empty()) {
      Lines rest = memo_->lines();
      const int index = fromTheFront ? 0 : static_cast<int>(rest.size()) / 2;
      rest.erase(rest.begin() + index);
      memo_->deleteLine(index);
      ASSERT_EQ(memo_->text(), platform::textOfLines(rest)) << fromTheFront;
      ASSERT_EQ(memo_->lines(), rest) << fromTheFront;
    }
    EXPECT_EQ(memo_->text(), "");
  }
}

TEST_F(MemoPeerTest, ReadOnlyMemoTakesNoTyping) {
  memo_->setText("abc");
  memo_->setReadOnly(true);
  QTest::keyClicks(&editor(), "x");
  EXPECT_EQ(memo_->text(), "abc");
  EXPECT_THAT(memoEvents_.log, ElementsAre());
}

// The number of pixels of the image that are (nearly) pure red.
int redPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++count;
    }
  }
  return count;
}

TEST_F(MemoPeerTest, PaintsItsColourAndItsFontsColour) {
  memo_->setColor(0x00336699);  // 0x00BBGGRR
  FontSpec font = kMonospace;
  font.color = 0x000000FF;
  font.bold = true;
  memo_->setFont(font);
  memo_->setText("MMMM");
  showActive();
  const QImage image = editor().grab().toImage();
  EXPECT_EQ(image.pixelColor(editor().width() / 2, editor().height() - 10),
            QColor(0x99, 0x66, 0x33));
  EXPECT_GT(redPixels(image), 0);
}

TEST_F(MemoPeerTest, GainingTheFocusIsReported) {
  RecordingControlEvents buttonEvents;
  auto button = window_->createButton(buttonEvents);
  showActive();
  button->setFocus();
  memoEvents_.log.clear();
  memo_->setFocus();
  EXPECT_TRUE(memo_->focused());
  EXPECT_THAT(memoEvents_.log, ElementsAre("focused"));
}

}  // namespace
}  // namespace backends::qt::testing

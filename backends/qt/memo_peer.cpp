// The memo peer: a plain-text editor that wraps at its width and shows no scroll bars.
#include "backends/qt/memo_peer.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "backends/qt/code_page_editing.h"
#include "backends/qt/flag_scope.h"
#include "backends/qt/text_conversion.h"

namespace backends::qt {
namespace {

constexpr std::size_t kMaxLineLength = 4096;
constexpr char16_t kLineSeparator = 0x2028;  // what Shift+Enter inserts within a paragraph

QString withParagraphBreaks(std::string_view text) {
  QString q = toQString(text);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(u'\r', u'\n');
  return q;
}

// A widget that is not shown gets its resize event only when it is shown. This delivers it
// now, as showing the widget would.
void deliverPendingResize(QWidget& widget) {
  if (!widget.testAttribute(Qt::WA_PendingResizeEvent)) return;
  QResizeEvent event(widget.size(), QSize());
  QCoreApplication::sendEvent(&widget, &event);
  widget.setAttribute(Qt::WA_PendingResizeEvent, false);
}

// Until the memo is shown, the editor lays its text out for its first width: its own resize
// event places its viewport, and the viewport's makes the editor lay the text out again.
void layOutForCurrentWidth(QPlainTextEdit& editor) {
  editor.ensurePolished();
  deliverPendingResize(editor);
  deliverPendingResize(*editor.viewport());
}

}  // namespace

QtMemoPeer::QtMemoPeer(QWidget& parent, platform::native::ControlEvents& events)
    : ControlPeerBase(parent, events, {QPalette::Text, QPalette::Base}) {
  ReportingWidget<QPlainTextEdit>* w = get();
  w->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  w->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  w->setTabChangesFocus(true);  // Tab moves on; Enter inserts a line break
  keepInCodePage(*w);
  QObject::connect(w, &QPlainTextEdit::textChanged, w, [this, w] {
    platform::native::ControlEvents* e = w->events();
    if (e != nullptr && !settingText_) e->onTextEdited();
  });
  QObject::connect(w, &QPlainTextEdit::textChanged, w, [this] { ++contentChanges_; });
}

void QtMemoPeer::setText(std::string_view text) {
  QPlainTextEdit* w = get();
  if (w == nullptr) return;
  FlagScope scope(settingText_);
  w->setPlainText(withParagraphBreaks(text));
}

void QtMemoPeer::appendLine(std::string_view line) {
  QPlainTextEdit* w = get();
  if (w == nullptr) return;
  QTextDocument& document = *w->document();
  // The text ends in a line break when its last paragraph is empty (so is an empty memo's)
  // or ends in a line separator, which text() writes as CR LF.
  const QTextBlock lastBefore = document.lastBlock();
  const QString last = lastBefore.text();
  const bool endsInSeparator = !last.isEmpty() && last.back() == QChar(kLineSeparator);
  const bool endsInBreak = last.isEmpty() || endsInSeparator;
  // The lines laid out stay true for the paragraphs before the new ones, unless the line
  // joins a paragraph that ends in a line separator.
  const bool keepLines = !endsInSeparator && laidOutFor_ == layoutInputs();
  QString added = endsInBreak ? QString() : QStringLiteral("\n");
  added += withParagraphBreaks(line);
  added += u'\n';
  {
    FlagScope scope(settingText_);
    // As setting the whole text does, this leaves nothing to undo.
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    document.setUndoRedoEnabled(undoRedo);
  }
  if (!keepLines) return;
  // An empty last paragraph (no line) now holds the line; otherwise the new ones follow it.
  const bool addedAreLines =
      appendLaidOutLines(last.isEmpty() ? lastBefore : lastBefore.next(), lines_);
  paragraphsAreLines_ = paragraphsAreLines_ && addedAreLines;
  laidOutFor_ = layoutInputs();
}

void QtMemoPeer::deleteLine(int index) {
  lines();
  QPlainTextEdit* w = get();
  // The text is its lines when each paragraph is one line and the last one, after the final
  // break, is empty.
  if (w == nullptr || !paragraphsAreLines_ || !w->document()->lastBlock().text().isEmpty()) {
    platform::native::MemoPeer::deleteLine(index);
    return;
  }
  QTextDocument& document = *w->document();
  const QTextBlock block = document.findBlockByNumber(index);
  {
    FlagScope scope(settingText_);
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.setPosition(block.position());
    cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    document.setUndoRedoEnabled(undoRedo);
  }
  // The other paragraphs are as they were, and so are their lines.
  lines_.erase(lines_.begin() + index);
  laidOutFor_ = layoutInputs();
}

std::string QtMemoPeer::text() const {
  const QPlainTextEdit* w = get();
  if (w == nullptr) return {};
  // Built from the blocks: toPlainText() would turn non-breaking spaces into spaces.
  QString joined;
  for (QTextBlock block = w->document()->begin(); block.isValid(); block = block.next()) {
    if (block != w->document()->begin()) joined += QStringLiteral("\r\n");
    joined += block.text();
  }
  joined.replace(QChar(kLineSeparator), QStringLiteral("\r\n"));
  return toAnsi(joined);
}

QtMemoPeer::LayoutInputs QtMemoPeer::layoutInputs() const {
  const QPlainTextEdit* w = get();
  if (w == nullptr) return {};
  return {w->document(),
          contentChanges_,
          w->viewport()->width(),
          w->document()->defaultFont().key(),
          static_cast<int>(w->lineWrapMode()),
          static_cast<int>(w->wordWrapMode()),
          w->devicePixelRatioF(),
          w->logicalDpiX(),
          w->logicalDpiY()};
}

const std::vector<std::string>& QtMemoPeer::lines() const {
  if (QPlainTextEdit* w = get()) layOutForCurrentWidth(*w);
  LayoutInputs inputs = layoutInputs();
  if (laidOutFor_ != inputs) {
    lines_ = layOutLines();
    laidOutFor_ = std::move(inputs);
  }
  return lines_;
}

std::vector<std::string> QtMemoPeer::layOutLines() const {
  QPlainTextEdit* w = get();
  std::vector<std::string> result;
  if (w == nullptr) return result;
  paragraphsAreLines_ = appendLaidOutLines(w->document()->begin(), result);
  return result;
}

bool QtMemoPeer::appendLaidOutLines(QTextBlock from, std::vector<std::string>& result) const {
  bool paragraphsAreLines = true;
  auto* layout = qobject_cast<QPlainTextDocumentLayout*>(get()->document()->documentLayout());
  for (QTextBlock block = from; block.isValid(); block = block.next()) {
    // The empty paragraph after a final break is no line (nor is the one of an empty memo).
    if (!block.next().isValid() && block.text().isEmpty()) break;
    if (layout != nullptr) layout->ensureBlockLayout(block);
    const QString paragraph = block.text();
    const QTextLayout* lineLayout = block.layout();
    const int count = lineLayout != nullptr ? lineLayout->lineCount() : 0;
    std::vector<QString> pieces;
    if (count == 0) pieces.push_back(paragraph);
    for (int i = 0; i < count; ++i) {
      const QTextLine line = lineLayout->lineAt(i);
      pieces.push_back(paragraph.mid(line.textStart(), line.textLength()));
    }
    for (QString& piece : pieces) {
      piece.remove(QChar(kLineSeparator));
      std::string ansi = toAnsi(piece);
      if (ansi.size() > kMaxLineLength) ansi.resize(kMaxLineLength);
      // The line, written back as the text, must give this paragraph again.
      paragraphsAreLines = paragraphsAreLines && pieces.size() == 1 && toQString(ansi) == paragraph;
      result.push_back(std::move(ansi));
    }
  }
  return paragraphsAreLines;
}

void QtMemoPeer::setWordWrap(bool wordWrap) {
  if (QPlainTextEdit* w = get()) {
    w->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  }
}

void QtMemoPeer::setReadOnly(bool readOnly) {
  if (QPlainTextEdit* w = get()) w->setReadOnly(readOnly);
}

}  // namespace backends::qt

// The memo peer: a plain-text editor that wraps at its width and shows no scroll bars.
#include "backends/qt/memo_peer.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include <pru/proptext/code_page.h>
#include "backends/qt/code_page_editing.h"
#include "backends/qt/memo_text_conversion.h"
#include "platform/flag_scope.h"

namespace backends::qt {
namespace {

constexpr std::size_t kMaxLineLength = 4096;
// Enough of a paragraph to give a line of kMaxLineLength bytes, a surrogate pair being one.
constexpr qsizetype kConvertedLength = 2 * kMaxLineLength;

// Appends the piece as a line, cut to kMaxLineLength bytes. True when the line is the piece
// as it stands: every character held by the code page, one byte each, and nothing cut.
bool pushLine(platform::MemoLines& lines, QStringView piece) {
  std::string& chars = lines.ownChars();
  const std::size_t at = chars.size();
  const QStringView converted = piece.first(std::min(piece.size(), kConvertedLength));
  const bool held = pru::proptext::appendUnicodeAsAnsi(
      chars, std::u16string_view(reinterpret_cast<const char16_t*>(converted.utf16()),
                                 static_cast<std::size_t>(converted.size())));
  const std::size_t size = std::min(chars.size() - at, kMaxLineLength);
  chars.resize(at + size);
  lines.pushSpan(at, size);
  return held && size == static_cast<std::size_t>(piece.size());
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
  programText_ = keepInCodePage(*w);
  QObject::connect(w, &QPlainTextEdit::textChanged, w, [this, w] {
    platform::native::ControlEvents* e = w->events();
    if (e != nullptr && !settingText_) e->onTextEdited();
  });
  QObject::connect(w, &QPlainTextEdit::textChanged, w, [this] { ++contentChanges_; });
}

void QtMemoPeer::setText(std::string_view text) {
  if (get() == nullptr) return;
  setParagraphs(paragraphsOf(text));
}

void QtMemoPeer::takeText(std::string text) {
  if (get() == nullptr) return;
  const QString paragraphs = paragraphsOf(text);
  std::string().swap(text);  // while the editor builds its document, only its source stays
  setParagraphs(paragraphs);
}

void QtMemoPeer::setParagraphs(const QString& paragraphs) {
  QPlainTextEdit& w = *get();
  platform::FlagScope scope(settingText_);
  platform::FlagScope programText(*programText_);
  w.setPlainText(paragraphs);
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
  added += paragraphsOf(line);
  added += u'\n';
  {
    platform::FlagScope scope(settingText_);
    platform::FlagScope programText(*programText_);
    // As setting the whole text does, this leaves nothing to undo.
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    // In an edit block the cursor's moves do not lay out the paragraph that it stands in.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    cursor.endEditBlock();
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
    platform::FlagScope scope(settingText_);
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    // In an edit block the cursor's moves do not lay out the paragraph that it stands in.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.setPosition(block.position());
    cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undoRedo);
  }
  // The other paragraphs are as they were, and so are their lines.
  lines_.erase(static_cast<std::size_t>(index));
  laidOutFor_ = layoutInputs();
}

std::string QtMemoPeer::text() const {
  const QPlainTextEdit* w = get();
  if (w == nullptr) return {};
  // Built from the blocks: toPlainText() would turn non-breaking spaces into spaces.
  const QTextDocument& document = *w->document();
  std::string text;
  text.reserve(static_cast<std::size_t>(document.characterCount() + document.blockCount()));
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) text.append("\r\n", 2);
    appendProgramText(text, block.text());
  }
  return text;
}

QtMemoPeer::LayoutInputs QtMemoPeer::layoutInputs() const {
  const QPlainTextEdit* w = get();
  if (w == nullptr) return {};
  return {w->document(),
          contentChanges_,
          w->viewport()->width(),
          w->document()->defaultFont(),
          static_cast<int>(w->lineWrapMode()),
          static_cast<int>(w->wordWrapMode()),
          w->devicePixelRatioF(),
          w->logicalDpiX(),
          w->logicalDpiY()};
}

const platform::MemoLines& QtMemoPeer::lines() const {
  QPlainTextEdit* w = get();
  if (w != nullptr) layOutForCurrentWidth(*w);
  LayoutInputs inputs = layoutInputs();
  if (laidOutFor_ != inputs) {
    lines_.clear();
    if (w != nullptr) {
      lines_.reserveChars(static_cast<std::size_t>(w->document()->characterCount()));
      paragraphsAreLines_ = appendLaidOutLines(w->document()->begin(), lines_);
    }
    laidOutFor_ = std::move(inputs);
  }
  return lines_;
}

bool QtMemoPeer::appendLaidOutLines(QTextBlock from, platform::MemoLines& result) const {
  bool paragraphsAreLines = true;
  auto* layout = qobject_cast<QPlainTextDocumentLayout*>(get()->document()->documentLayout());
  const qsizetype oneLine = surelyOneLine();
  for (QTextBlock block = from; block.isValid(); block = block.next()) {
    const QString paragraph = block.text();
    // The empty paragraph after a final break is no line (nor is the one of an empty memo).
    if (paragraph.isEmpty() && !block.next().isValid()) break;
    // A paragraph that cannot reach the width is the one line that laying it out would give.
    if (paragraph.size() <= oneLine && allPrintable(paragraph)) {
      paragraphsAreLines = pushLine(result, paragraph) && paragraphsAreLines;
      continue;
    }
    if (layout != nullptr) layout->ensureBlockLayout(block);
    const QTextLayout* lineLayout = block.layout();
    const int count = lineLayout != nullptr ? lineLayout->lineCount() : 0;
    std::vector<QString> pieces;
    if (count == 0) pieces.push_back(paragraph);
    for (int i = 0; i < count; ++i) {
      const QTextLine line = lineLayout->lineAt(i);
      pieces.push_back(paragraph.mid(line.textStart(), line.textLength()));
    }
    for (QString& piece : pieces) {
      const qsizetype length = piece.size();
      piece.remove(QChar(kLineSeparator));
      // The line, written back as the text, must give this paragraph again.
      const bool asItStands = pushLine(result, piece);
      paragraphsAreLines =
          paragraphsAreLines && pieces.size() == 1 && piece.size() == length && asItStands;
    }
  }
  return paragraphsAreLines;
}

qsizetype QtMemoPeer::surelyOneLine() const {
  constexpr qsizetype kAny = std::numeric_limits<qsizetype>::max();
  const QTextDocument& document = *get()->document();
  const QTextOption option = document.defaultTextOption();
  if (option.wrapMode() == QTextOption::NoWrap) return kAny;
  if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators) return 0;
  auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document.documentLayout());
  if (layout == nullptr) return 0;
  // The width that the layout gives every line, as it gave the first paragraph's.
  const QTextBlock first = document.begin();
  layout->ensureBlockLayout(first);
  const QTextLayout* firstLayout = first.layout();
  if (firstLayout == nullptr || firstLayout->lineCount() == 0) return 0;
  const qreal lineWidth = firstLayout->lineAt(0).width();
  const QFont font = document.defaultFont();
  if (font != measuredFont_ || widestAdvance_ <= 0) {
    const QFontMetricsF metrics(font);
    widestAdvance_ = metrics.maxWidth();
    for (const char16_t c : printableCharacters()) {
      widestAdvance_ = std::max(widestAdvance_, metrics.horizontalAdvance(QChar(c)));
    }
    measuredFont_ = font;
  }
  if (widestAdvance_ <= 0) return 0;
  // Each character at most the widest advance and a quarter more for kerning, and room for
  // two more for a last glyph that reaches beyond its advance: far from where a line breaks.
  const qreal room = lineWidth - 2 * widestAdvance_;
  return room <= 0 ? 0 : static_cast<qsizetype>(std::floor(room / (1.25 * widestAdvance_)));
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

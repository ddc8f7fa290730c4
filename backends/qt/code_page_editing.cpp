// Keeps what the user types, pastes or drops into an editor in the ANSI code page at once.
#include "backends/qt/code_page_editing.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "backends/qt/text_conversion.h"

namespace backends::qt {
namespace {

constexpr char16_t kLineSeparator = 0x2028;

// The text as the code page holds it, line separators kept.
QString inCodePage(const QString& text) {
  QStringList parts = text.split(QChar(kLineSeparator));
  for (QString& part : parts) part = toQString(toAnsi(part));
  return parts.join(QChar(kLineSeparator));
}

struct Replacement {
  int position;
  int length;
  QString text;
};

// Each paragraph's part of the added text that the code page does not hold as it is, from
// the last: one replacement a paragraph, so that a long paste costs a pass over it.
void replaceUnheld(QTextDocument& document, int position, int added) {
  std::vector<Replacement> found;
  const int end = position + added;
  for (QTextBlock block = document.findBlock(position); block.isValid() && block.position() < end;
       block = block.next()) {
    const QString text = block.text();
    const int from = std::max(0, position - block.position());
    const int to = std::min(static_cast<int>(text.size()), end - block.position());
    if (from >= to) continue;
    const QString piece = text.mid(from, to - from);
    QString held = inCodePage(piece);
    if (held != piece) found.push_back({block.position() + from, to - from, std::move(held)});
  }
  if (found.empty()) return;
  QTextCursor cursor(&document);
  cursor.joinPreviousEditBlock();
  // From the end, so that a pair replaced by one character moves no position still to come.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    cursor.setPosition(it->position);
    cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
    cursor.insertText(it->text);
  }
  cursor.endEditBlock();
}

}  // namespace

std::shared_ptr<bool> keepInCodePage(QPlainTextEdit& editor) {
  QTextDocument* document = editor.document();
  auto programText = std::make_shared<bool>(false);
  // An edit made while the document reports a change is reported with it, not anew.
  QObject::connect(document, &QTextDocument::contentsChange, &editor,
                   [document, programText](int position, int /*removed*/, int added) {
                     if (added > 0 && !*programText) replaceUnheld(*document, position, added);
                   });
  return programText;
}

}  // namespace backends::qt

// Keeps what the user types, pastes or drops into an editor in the ANSI code page at once.
#include "backends/qt/code_page_editing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "backends/qt/text_conversion.h"

namespace backends::qt {
namespace {

constexpr char16_t kLineSeparator = 0x2028;

// Text as the code page holds it.
QString inCodePage(const QString& text) {
  return toQString(toAnsi(text));
}

struct Replacement {
  int position;
  int length;
  QString text;
};

// The characters of the piece of text, which starts at the position in the document, that
// the code page does not hold as they are.
void findUnheld(const QString& piece, int position, std::vector<Replacement>& found) {
  if (inCodePage(piece) == piece) return;
  for (qsizetype i = 0; i < piece.size();) {
    // A surrogate pair is one character.
    const qsizetype length =
        piece[i].isHighSurrogate() && i + 1 < piece.size() && piece[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = piece.mid(i, length);
    if (character[0] != QChar(kLineSeparator)) {
      QString held = inCodePage(character);
      if (held != character) {
        found.push_back({position + static_cast<int>(i), static_cast<int>(length), held});
      }
    }
    i += length;
  }
}

void replaceUnheld(QTextDocument& document, int position, int added) {
  std::vector<Replacement> found;
  const int end = position + added;
  for (QTextBlock block = document.findBlock(position); block.isValid() && block.position() < end;
       block = block.next()) {
    const QString text = block.text();
    const int from = std::max(0, position - block.position());
    const int to = std::min(static_cast<int>(text.size()), end - block.position());
    if (from < to) findUnheld(text.mid(from, to - from), block.position() + from, found);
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

void keepInCodePage(QPlainTextEdit& editor) {
  QTextDocument* document = editor.document();
  // An edit made while the document reports a change is reported with it, not anew.
  QObject::connect(document, &QTextDocument::contentsChange, &editor,
                   [document](int position, int /*removed*/, int added) {
                     if (added > 0) replaceUnheld(*document, position, added);
                   });
}

}  // namespace backends::qt

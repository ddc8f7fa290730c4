// Keeps what the user types, pastes or drops into an editor in the ANSI code page at once.
#pragma once

#include <QPlainTextEdit>

#include <memory>

namespace backends::qt {

// From now on each edit of the editor's text is followed at once by the replacement of every
// character that the code page lacks with the code page's replacement character, as one
// step with the edit for undo. The editor then shows what its program text holds, rather
// than text that a later save would turn into replacement characters without a word. The
// line separator that Shift+Enter inserts is left alone: it is a line break. While the flag
// returned is set, an edit is the program's own text, which the code page holds already, and
// is not looked through again.
std::shared_ptr<bool> keepInCodePage(QPlainTextEdit& editor);

}  // namespace backends::qt

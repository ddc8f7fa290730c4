// Keeps what the user types, pastes or drops into an editor in the ANSI code page at once.
#pragma once

#include <QPlainTextEdit>

namespace backends::qt {

// From now on each edit of the editor's text is followed at once by the replacement of every
// character that the code page lacks with the code page's replacement character, as one
// step with the edit for undo. The editor then shows what its program text holds, rather
// than text that a later save would turn into replacement characters without a word. The
// line separator that Shift+Enter inserts is left alone: it is a line break.
void keepInCodePage(QPlainTextEdit& editor);

// While it lives, what the program itself puts into the editor, which the code page holds
// already, is not looked through again: a whole text set is one pass less.
class ProgramTextScope {
 public:
  explicit ProgramTextScope(QPlainTextEdit& editor);
  ~ProgramTextScope();
  ProgramTextScope(const ProgramTextScope&) = delete;
  ProgramTextScope& operator=(const ProgramTextScope&) = delete;

 private:
  QTextDocument* document_;
};

}  // namespace backends::qt

// What screen readers learn of the program's widgets where Qt's own accounts fall short: the
// main window is a frame (a window) named by its caption, the memo has a name, and a drop-down
// with a label is named by the label rather than by the item it shows.
#pragma once

#include <QPlainTextEdit>

namespace backends::qt {

// Makes Qt ask the program first for the accessible account of a widget. Done once for the
// process; calling it again changes nothing.
void installAccessibleInterfaces();

// Gives the memo's editor the name a screen reader reads for it: "Memo", as the buttons that
// save and read it call it ("Guardar prop. Memo", "Abrir prop. Memo").
void nameMemoForScreenReaders(QPlainTextEdit& editor);

}  // namespace backends::qt

// The user's mouse and keyboard on real widgets: a click, keys, typed text.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace pru_script {

// The part of the widget that its window shows, in the widget's own coordinates: what its
// parents, up to the window, do not cut off. Empty when none of it is inside the window.
QRect visiblePart(const QWidget& widget);

// A left click in the middle of the widget's visible part: the button pressed and released
// there, as the mouse gives them to the widget's window. The press moves the focus as the
// widget's focus policy says.
void clickWidget(QWidget& widget);

// One key pressed and released on the widget.
void pressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString());

// Selects the editor's whole text and types the text over it (or deletes it, when the text is
// empty), one key a character: a line
// break (LF) is the Enter key; a character that no key types (a tab, which moves the focus,
// or a control character) comes as composed input, as an input method sends it.
void typeOver(QWidget& editor, const QString& text);

// Selects the editor's whole text and pastes the text over it in one piece, as a name is
// pasted: the editor sees no part of it before the whole.
void pasteOver(QWidget& editor, const QString& text);

}  // namespace pru_script

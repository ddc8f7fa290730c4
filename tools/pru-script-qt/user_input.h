// The user's mouse and keyboard on real widgets: a click, keys, typed text.
#pragma once

#include <QString>
#include <QWidget>

namespace pru_script {

// A left click in the middle of the widget: the button pressed and released there, as the
// mouse gives them to the widget's window. The press moves the focus as the widget's focus
// policy says.
void clickWidget(QWidget& widget);

// One key pressed and released on the widget.
void pressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString());

// Selects the editor's whole text and types the text over it (or deletes it, when the text is
// empty), one key a character: a line
// break (LF) is the Enter key; a character that no key types (a tab, which moves the focus,
// or a control character) comes as composed input, as an input method sends it.
void typeOver(QWidget& editor, const QString& text);

}  // namespace pru_script

// The user's mouse and keyboard on real widgets: a click, keys, typed text.
#include "tools/pru-script-qt/user_input.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWindow>

namespace pru_script {
namespace {

// The mouse event at the middle of the widget's visible part, delivered as the platform
// delivers it: to the widget's window, which hands it to the widget under the mouse and moves
// the focus as that widget's focus policy says.
void sendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButtons held) {
  QWidget& window = *widget.window();
  const QRect visible = visiblePart(widget);
  const QPointF middle = QRectF(visible.isEmpty() ? widget.rect() : visible).center();
  const QPointF inWindow = widget.mapTo(&window, middle);
  const QPointF global = widget.mapToGlobal(middle);
  QMouseEvent event(type, inWindow, inWindow, global, Qt::LeftButton, held, Qt::NoModifier);
  if (QWindow* handle = window.windowHandle()) {
    QApplication::sendEvent(handle, &event);
  } else {
    QMouseEvent direct(type, middle, middle, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &direct);
  }
}

// Whether a key press of this character types it.
bool typedByAKey(QChar c) {
  return c.isPrint() && c != u'\t';
}

void compose(QWidget& editor, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(&editor, &event);
}

}  // namespace

QRect visiblePart(const QWidget& widget) {
  QRect part = widget.rect();
  for (const QWidget* inner = &widget; !inner->isWindow() && inner->parentWidget() != nullptr;
       inner = inner->parentWidget()) {
    const QWidget& parent = *inner->parentWidget();
    part &= QRect(widget.mapFrom(&parent, QPoint(0, 0)), parent.size());
  }
  return part;
}

void clickWidget(QWidget& widget) {
  sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseButtonRelease, Qt::NoButton);
}

void pressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&widget, &release);
}

void typeOver(QWidget& editor, const QString& text) {
  // Typing replaces the selection; nothing to type: the selection is deleted.
  pressKey(editor, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) pressKey(editor, Qt::Key_Delete);
  for (const QChar c : text) {
    if (c == u'\n') {
      pressKey(editor, Qt::Key_Return);
    } else if (typedByAKey(c)) {
      pressKey(editor, Qt::Key_unknown, Qt::NoModifier, QString(c));
    } else {
      compose(editor, QString(c));
    }
  }
}

void pasteOver(QWidget& editor, const QString& text) {
  pressKey(editor, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    pressKey(editor, Qt::Key_Delete);
  } else {
    compose(editor, text);
  }
}

}  // namespace pru_script

// The button peer: a push button that reports clicks and focus, pressed by Enter as by Space,
// that shows its focus whenever it has it.
#include "backends/qt/button_peer.h"

#include <QPainter>
#include <QPen>

#include "backends/qt/text_conversion.h"

namespace backends::qt {

void FocusedPushButton::keyPressEvent(QKeyEvent* event) {
  // Enter of the main keyboard or of the keypad, without Shift, Ctrl, Alt or Meta.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void FocusedPushButton::initStyleOption(QStyleOptionButton* option) const {
  QPushButton::initStyleOption(option);
  // Styles draw the focus of a focused widget only in a window where a key has moved it.
  if (option->state & QStyle::State_HasFocus) option->state |= QStyle::State_KeyboardFocusChange;
}

void FocusedPushButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  // Within the button's border, as Windows places its focus rectangle.
  constexpr int kInset = 3;
  const QRect frame = rect().adjusted(kInset, kInset, -kInset - 1, -kInset - 1);
  if (frame.width() <= 0 || frame.height() <= 0) return;
  QPainter painter(this);
  // Every other pixel, as Windows dots its focus rectangle.
  QPen dots(palette().color(QPalette::ButtonText), 1, Qt::CustomDashLine);
  dots.setDashPattern({1, 1});
  painter.setPen(dots);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
}

QtButtonPeer::QtButtonPeer(QWidget& parent, platform::native::ControlEvents& events)
    : ControlPeerBase(parent, events, {QPalette::ButtonText, QPalette::Button}) {
  ReportingWidget<FocusedPushButton>* w = get();
  // Neither the window's default button nor one that becomes default on focus.
  w->setAutoDefault(false);
  w->setDefault(false);
  QObject::connect(w, &QPushButton::clicked, w, [w] {
    if (platform::native::ControlEvents* e = w->events()) e->onClick();
  });
}

void QtButtonPeer::setCaption(std::string_view caption) {
  // Captions carry no accelerator: every '&' shows as itself.
  if (QPushButton* w = get()) w->setText(toQString(caption).replace(u'&', QStringLiteral("&&")));
}

}  // namespace backends::qt

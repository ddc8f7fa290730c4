// The button peer: a push button that reports clicks and focus.
#include "backends/qt/button_peer.h"

#include "backends/qt/text_conversion.h"

namespace backends::qt {

QtButtonPeer::QtButtonPeer(QWidget& parent, platform::native::ControlEvents& events)
    : ControlPeerBase(parent, events, {QPalette::ButtonText, QPalette::Button}) {
  ReportingWidget<QPushButton>* w = get();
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

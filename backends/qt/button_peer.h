// The button peer: a push button that reports clicks and focus, pressed by Enter as by Space,
// that shows its focus whenever it has it.
#pragma once

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyleOptionButton>

#include "backends/qt/control_peer_base.h"

namespace backends::qt {

// A push button that Enter presses when it has the focus, as Space does: the focused button
// is the one that acts, whichever button is the window's default (none is). It shows its focus
// from the moment it has it, not only once a key has moved the focus, as styles otherwise do,
// so that the user sees which button Enter or Space would press.
class FocusedPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void initStyleOption(QStyleOptionButton* option) const override;
  // Over what the style draws, a dotted frame inside the focused button in the caption's
  // colour, as Windows draws it: clear on a dark theme as on a light one, and as thick as
  // the screen's scale makes a pixel.
  void paintEvent(QPaintEvent* event) override;
};

class QtButtonPeer
    : public ControlPeerBase<platform::native::ButtonPeer, ReportingWidget<FocusedPushButton>> {
 public:
  QtButtonPeer(QWidget& parent, platform::native::ControlEvents& events);

  void setCaption(std::string_view caption) override;

  QPushButton* button() const { return get(); }
};

}  // namespace backends::qt

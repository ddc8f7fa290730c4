// The button peer: a push button that reports clicks and focus.
#pragma once

#include <QPushButton>

#include "backends/qt/control_peer_base.h"

namespace backends::qt {

class QtButtonPeer
    : public ControlPeerBase<platform::native::ButtonPeer, ReportingWidget<QPushButton>> {
 public:
  QtButtonPeer(QWidget& parent, platform::native::ControlEvents& events);

  void setCaption(std::string_view caption) override;

  QPushButton* button() const { return get(); }
};

}  // namespace backends::qt

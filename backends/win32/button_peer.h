// Win32ButtonPeer: a push button (BUTTON) that reports its clicks.
#pragma once

#include "backends/win32/control_peer.h"

namespace backends::win32 {

class Win32ButtonPeer : public ControlPeerOf<platform::native::ButtonPeer> {
 public:
  Win32ButtonPeer(Win32WindowPeer& window, platform::native::ControlEvents& events);

  bool isButton() const override { return true; }
  // The default-button frame goes with the focus: only the focused button shows it, since no
  // button is the window's default.
  void focusMoved(HWND focus) override;
  void notified(int code) override;
  void setCaption(std::string_view caption) override;
};

}  // namespace backends::win32

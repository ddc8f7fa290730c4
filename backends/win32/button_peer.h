// Win32ButtonPeer: a push button (BUTTON) that reports its clicks and shows its focus.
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

 protected:
  // The button shows its focus rectangle whenever it has the focus: Windows hides the focus
  // cues of a window until a key is pressed in it, but no UI state that the window hands on
  // hides the button's.
  WPARAM uiStateChange(WPARAM change) const override;
};

}  // namespace backends::win32

// Win32ButtonPeer: a push button that stops in the tab order, reports its clicks and shows its
// focus.
#include "backends/win32/button_peer.h"

#include <string>

#include "backends/win32/window_peer.h"

namespace backends::win32 {

Win32ButtonPeer::Win32ButtonPeer(Win32WindowPeer& window, platform::native::ControlEvents& events)
    : ControlPeerOf(window, events, "BUTTON",
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_PUSHBUTTON, 0) {
  // A control starts with its window's UI state, in which the focus may be hidden.
  SendMessageA(handle(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void Win32ButtonPeer::focusMoved(HWND focus) {
  const DWORD type = focus == handle() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(handle(), GWL_STYLE));
  if ((style & BS_TYPEMASK) == type) return;
  // The button's own styles (the low word) with the new type; redrawn at once.
  SendMessageA(handle(), BM_SETSTYLE, (style & 0xFFFF & ~static_cast<DWORD>(BS_TYPEMASK)) | type,
               TRUE);
}

WPARAM Win32ButtonPeer::uiStateChange(WPARAM change) const {
  const WORD action = LOWORD(change);
  auto flags = static_cast<WORD>(HIWORD(change));
  if (action == UIS_SET || action == UIS_INITIALIZE) flags &= static_cast<WORD>(~UISF_HIDEFOCUS);
  return MAKEWPARAM(action, flags);
}

void Win32ButtonPeer::notified(int code) {
  if (code == BN_CLICKED) events().onClick();
}

void Win32ButtonPeer::setCaption(std::string_view caption) {
  SetWindowTextA(handle(), std::string(caption).c_str());
}

}  // namespace backends::win32

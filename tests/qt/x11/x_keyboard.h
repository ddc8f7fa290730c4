// The keyboard of the X server, driven as a user types (the XTEST extension): the keys go to
// the window that has the keyboard focus, as the server's real keys would.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <vector>

#include "tests/qt/x11/x_connection.h"

namespace pru_x11 {

// Key symbols (X11/keysymdef.h) of the keys the tests type.
enum class Key : xcb_keysym_t {
  Tab = 0xff09,
  Return = 0xff0d,
  Escape = 0xff1b,
  Home = 0xff50,
  Space = 0x0020,
  ControlL = 0xffe3,
};

class XKeyboard {
 public:
  // Connects to the display that DISPLAY names; platform::Exception when there is none or the
  // server lacks XTEST.
  XKeyboard();

  // Gives the window the keyboard focus, as a window manager does when it activates one.
  void focus(xcb_window_t window) const;
  // Presses and releases the key, with the modifier held down if one is given; returns once the
  // server has handed the key on.
  void type(Key key) const;
  void typeWith(Key modifier, Key key) const;

 private:
  xcb_keycode_t keycode(Key key) const;
  void send(uint8_t type, Key key) const;
  // Waits until the server has handled every request sent so far.
  void sync() const;

  XConnection x_;
  xcb_keycode_t firstKeycode_ = 0;
  int symbolsPerKeycode_ = 0;
  std::vector<xcb_keysym_t> symbols_;
};

}  // namespace pru_x11

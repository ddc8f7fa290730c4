// The keyboard of the X server, driven through XTEST.
#include "tests/qt/x11/x_keyboard.h"

#include <xcb/xtest.h>

#include <string>

#include "platform/exception.h"

namespace pru_x11 {
namespace {

// Turns key symbols into keycodes and feeds their presses and releases to the server. The
// constructor checks for XTEST and copies the server's symbol table once; each event sent looks
// its key up in that copy. The public calls end with a round trip, so the server has processed the
// input by the time they return.
constexpr std::string_view kNoKeyboard = "No X display with XTEST to type on";
constexpr std::string_view kNoKey = "The X server's keyboard has no such key";

}  // namespace

XKeyboard::XKeyboard() : x_(kNoKeyboard) {
  xcb_connection_t* c = x_.get();
  const auto version = own(xcb_test_get_version_reply(c, xcb_test_get_version(c, 2, 2), nullptr));
  if (version == nullptr) throw platform::Exception(std::string(kNoKeyboard));

  const xcb_setup_t* setup = xcb_get_setup(c);

  firstKeycode_ = setup->min_keycode;
  // Both ends count, hence the + 1: keycodes 8 to 255 make 248, which still fits a uint8_t.
  const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  const auto mapping = own(xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, firstKeycode_, count), nullptr));
  if (mapping == nullptr) throw platform::Exception(std::string(kNoKeyboard));
  symbolsPerKeycode_ = mapping->keysyms_per_keycode;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
  // Copied, because the symbols lie inside the reply, which is freed when the constructor ends.
  symbols_.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
}

xcb_keycode_t XKeyboard::keycode(Key key) const {
  // The key whose first symbol, unshifted, is the one asked for.
  for (std::size_t i = 0; symbolsPerKeycode_ > 0 && i < symbols_.size();
       i += static_cast<std::size_t>(symbolsPerKeycode_)) {
    if (symbols_[i] == static_cast<xcb_keysym_t>(key)) {
      // The table holds symbolsPerKeycode_ entries for each keycode in turn: with 7 of them and a
      // first keycode of 8, index 14 is keycode 8 + 14 / 7 = 10.
      return static_cast<xcb_keycode_t>(firstKeycode_ + i / symbolsPerKeycode_);
    }
  }
  throw platform::Exception(std::string(kNoKey));
}

void XKeyboard::focus(xcb_window_t window) const {
  xcb_set_input_focus(x_.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  sync();
}

void XKeyboard::send(uint8_t type, Key key) const {
  xcb_test_fake_input(x_.get(), type, keycode(key), XCB_CURRENT_TIME, x_.root(), 0, 0, 0);
}

void XKeyboard::type(Key key) const {
  send(XCB_KEY_PRESS, key);
  send(XCB_KEY_RELEASE, key);
  sync();
}

void XKeyboard::typeWith(Key modifier, Key key) const {
  // The modifier goes down first and up last, so that it is held for both events of the key.
  send(XCB_KEY_PRESS, modifier);
  send(XCB_KEY_PRESS, key);
  send(XCB_KEY_RELEASE, key);
  send(XCB_KEY_RELEASE, modifier);
  sync();
}

void XKeyboard::sync() const {
  xcb_connection_t* c = x_.get();
  // A request with a reply is handled after every one before it.
  own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace pru_x11

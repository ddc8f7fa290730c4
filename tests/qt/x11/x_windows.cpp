// The X server's side of the program's windows.
#include "tests/qt/x11/x_windows.h"

#include <cstring>
#include <string_view>

namespace pru_x11 {
namespace {

// Answers questions about a process's windows by asking the X server afresh on each call; only the
// connection is kept between calls. A window may therefore vanish between two requests, and a
// missing reply becomes an empty value: no atom, no number, an empty list, rectangle or title.
// Closing differs: the message is sent without waiting for the window to act on it.
constexpr std::string_view kNoDisplay = "No X display to connect to";

}  // namespace

XWindows::XWindows() : x_(kNoDisplay) {}

xcb_atom_t XWindows::atom(const char* name) const {
  const auto reply = own(xcb_intern_atom_reply(
      x_.get(), xcb_intern_atom(x_.get(), 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<quint32> XWindows::cardinal(xcb_window_t window, xcb_atom_t property) const {
  const auto reply = own(xcb_get_property_reply(
      x_.get(), xcb_get_property(x_.get(), 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  // An absent property has format 0, and one of another type comes without its value. The length
  // is in bytes, so 4 is one whole 32-bit number.
  if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
    return std::nullopt;
  }
  return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

std::vector<xcb_window_t> XWindows::shownWindowsOf(qint64 processId) const {
  const xcb_atom_t pidAtom = atom("_NET_WM_PID");
  const auto tree =
      own(xcb_query_tree_reply(x_.get(), xcb_query_tree(x_.get(), x_.root()), nullptr));
  std::vector<xcb_window_t> shown;
  if (tree == nullptr) return shown;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  for (int i = 0; i < count; ++i) {
    const auto attributes = own(xcb_get_window_attributes_reply(
        x_.get(), xcb_get_window_attributes(x_.get(), children[i]), nullptr));
    // A child destroyed since the tree was read has no attributes; it is passed over like one that
    // is not mapped.
    if (attributes == nullptr || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    const std::optional<quint32> pid = cardinal(children[i], pidAtom);
    if (pid && static_cast<qint64>(*pid) == processId) shown.push_back(children[i]);
  }
  return shown;
}

std::optional<xcb_window_t> XWindows::shownWindowOf(qint64 processId) const {
  const std::vector<xcb_window_t> shown = shownWindowsOf(processId);
  if (shown.empty()) return std::nullopt;
  return shown.front();
}

QRect XWindows::geometry(xcb_window_t window) const {
  const auto size =
      own(xcb_get_geometry_reply(x_.get(), xcb_get_geometry(x_.get(), window), nullptr));
  // The window's own corner (0, 0) is translated to the root, since the position in the geometry
  // reply counts from the parent, which need not be the root.
  const auto place = own(xcb_translate_coordinates_reply(
      x_.get(), xcb_translate_coordinates(x_.get(), window, x_.root(), 0, 0), nullptr));
  if (size == nullptr || place == nullptr) return {};
  return {place->dst_x, place->dst_y, size->width, size->height};
}

QString XWindows::title(xcb_window_t window) const {
  // The length is asked for in units of four bytes, so 1024 reads at most 4096 bytes of the title.
  const auto reply = own(xcb_get_property_reply(
      x_.get(),
      xcb_get_property(x_.get(), 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
      nullptr));
  if (reply == nullptr) return {};
  return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
}

void XWindows::requestClose(xcb_window_t window) const {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom("WM_PROTOCOLS");
  event.data.data32[0] = atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers the event to the client that created the window.
  xcb_send_event(x_.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  // No reply is awaited after the event, so without the flush it could stay in xcb's output
  // buffer.
  xcb_flush(x_.get());
}

}  // namespace pru_x11

// The X server's side of the program's windows, as a window manager sees them: which window a
// process shows, its place, its title, and the request to close it.
#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "tests/qt/x11/x_connection.h"

namespace pru_x11 {

class XWindows {
 public:
  // Connects to the display that DISPLAY names; platform::Exception when there is none.
  XWindows();

  // The top-level windows that the process shows (mapped, and marked with the process's id),
  // bottom first, as stacked.
  std::vector<xcb_window_t> shownWindowsOf(qint64 processId) const;
  // The first of them, if any yet.
  std::optional<xcb_window_t> shownWindowOf(qint64 processId) const;
  // The window's place and size on the screen.
  QRect geometry(xcb_window_t window) const;
  // Its title as the window manager shows it (_NET_WM_NAME).
  QString title(xcb_window_t window) const;
  // Asks the window to close, as the close box of a window manager does (WM_DELETE_WINDOW).
  void requestClose(xcb_window_t window) const;

 private:
  xcb_atom_t atom(const char* name) const;
  std::optional<quint32> cardinal(xcb_window_t window, xcb_atom_t property) const;

  XConnection x_;
};

}  // namespace pru_x11

// The window peer: a top-level widget placed by its outer frame, holding the controls.
#pragma once

#include <QSize>
#include <QWidget>
#include <memory>
#include <optional>

#include "backends/qt/control_parents.h"
#include "platform/native.h"

namespace backends::qt {

class WindowWidget;

class QtWindowPeer : public platform::native::WindowPeer {
 public:
  explicit QtWindowPeer(platform::native::WindowEvents& events);
  ~QtWindowPeer() override;
  QtWindowPeer(const QtWindowPeer&) = delete;
  QtWindowPeer& operator=(const QtWindowPeer&) = delete;

  // Maximised or minimised, the window keeps its state and takes the bounds when it returns
  // to the normal state. The window is kept within 16-bit coordinates and, with its frame,
  // within the size of the desktop of all screens; bounds beyond are reported as the window
  // takes them.
  void setBounds(platform::native::Bounds outer) override;
  // In the normal state the frame's place and size; maximised or minimised, the bounds that
  // the window returns to.
  platform::native::Bounds bounds() const override;
  // The real frame once the window has been shown; before that the frame last seen, or an
  // estimate from the style (none on a platform without window frames).
  platform::native::FrameExtents frameExtents() const override;
  void setCaption(std::string_view caption) override;
  void setColor(platform::native::Rgb color) override;
  // Where a window manager shows the windows, a window that was on the screen is hidden by
  // iconifying it: the task bar keeps its entry, from which the user can restore it (which
  // makes it visible again) or close it. A window never shown is simply not shown.
  void setVisible(bool visible) override;
  // A disabled window and its controls take no input and look disabled; the window manager
  // can still close it.
  void setEnabled(bool enabled) override;
  void setWindowState(platform::native::WindowState state) override;
  void setTabOrder(const std::vector<platform::native::ControlPeer*>& controls) override;
  std::unique_ptr<platform::native::ButtonPeer> createButton(
      platform::native::ControlEvents& events) override;
  std::unique_ptr<platform::native::MemoPeer> createMemo(
      platform::native::ControlEvents& events) override;

  QWidget* widget() const;

 private:
  friend class WindowWidget;
  // Called by the widget when the system has moved, resized, shown or re-stated it.
  void geometryChanged();
  // Keeps the outer size asked for once the real frame is known, and reports the bounds
  // when they are not those that the live object knows.
  void settleGeometry();
  void stateChanged();
  // Called by the widget when its window comes onto the screen or leaves it.
  void exposureChanged(bool exposed);
  // Moves and sizes the widget to the outer bounds.
  void place(platform::native::Bounds outer);
  // Back in the normal state, the window takes the bounds set while it was not.
  void returnToNormalBounds();
  void activated();
  void closeRequested();

  platform::native::WindowEvents& events_;
  std::unique_ptr<WindowWidget> widget_;
  // Where the controls are made on the widget.
  ControlParents controlParents_;
  // The outer bounds last set, the frame assumed for them and the client size they gave.
  platform::native::Bounds requested_;
  platform::native::FrameExtents placedWith_;
  QSize clientSet_;
  bool placing_ = false;        // true while setBounds moves the widget
  bool settlePending_ = false;  // a settleGeometry() is on its way
  // The last bounds and state that the live object knows of, so that nothing is echoed.
  platform::native::Bounds reported_;
  // The bounds of the window in its normal state, which it keeps while maximised or minimised.
  std::optional<platform::native::Bounds> normalBounds_;
  platform::native::WindowState reportedState_ = platform::native::WindowState::Normal;
  // Hidden by the program but iconified rather than unmapped; and whether it has left the
  // screen since, so that its coming back is the user's doing.
  bool hiddenAsIcon_ = false;
  bool iconified_ = false;
  // The frame as last seen on the screen.
  mutable std::optional<platform::native::FrameExtents> knownFrame_;
};

}  // namespace backends::qt

// Where a window's controls stand among its widgets: few on any one widget, so that no number
// of controls makes the toolkit's painting recurse deeply or its repainting take quadratic time.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstddef>
#include <vector>

namespace backends::qt {

// Hands out the widget that each new control of a window is made on, in the order of their
// making. Qt paints the siblings of a widget by recursing once for each one that it paints,
// and repainting one of them looks at every sibling above it: tens of thousands of controls on
// one widget overflow the stack and take quadratic time. So the first kPlacesEach controls
// stand on the window itself, as in any ordinary window, and the ones after them in groups:
// transparent widgets that fill the window, nested as trees of kPlacesEach places a group,
// each tree one level deeper than the one before it. No group holds more than kPlacesEach
// widgets, and the window no more than that and one tree a level.
//
// The controls behave as on the window alone: a later one stands above every earlier one, the
// groups never take the focus, and the pointer reaches the topmost control under it, through
// every group that has no control there.
class ControlParents : public QObject {
 public:
  static constexpr int kPlacesEach = 64;

  explicit ControlParents(QWidget& window);

  // The widget that the next control is made on.
  QWidget& next();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A group being filled, with the places that it has given.
  struct OpenGroup {
    QWidget* widget;
    int used = 0;
  };
  QWidget& addGroup(QWidget& parent);
  // Watches the window's system window, where the pointer's events arrive first.
  void watchSystemWindow();
  // Before Qt looks for the widget under the point (in the parent's coordinates), each group
  // that its search reaches lets the pointer through unless one of its controls is under the
  // point. True when a control is under it.
  bool openTheWayTo(const QWidget& parent, QPoint point) const;

  QWidget& window_;
  // Set once the first group is made: from then on the pointer's events are watched.
  bool watching_ = false;
  QPointer<QWindow> systemWindow_;
  // The controls made on the window itself.
  int onWindow_ = 0;
  // The levels of the tree being filled, and its groups that are being filled: its root on the
  // window, then one group of each level below, down to the one that takes controls now. The
  // groups go with the window.
  std::size_t levels_ = 0;
  std::vector<OpenGroup> open_;
};

}  // namespace backends::qt

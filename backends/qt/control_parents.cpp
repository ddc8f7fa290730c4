// Where a window's controls stand among its widgets: few on any one widget.
#include "backends/qt/control_parents.h"

#include <QDropEvent>
#include <QEvent>
#include <QLayout>
#include <QPointerEvent>
#include <QRegion>
#include <QSize>
#include <memory>
#include <optional>

namespace backends::qt {
namespace {

// The layout of a group, which places nothing: the controls keep the places that the program
// gives them. A change of a control's size hint, which Qt would otherwise post to the group
// as a layout request, goes nowhere, as it would go nowhere on the window: posting one to a
// widget that already has events on their way makes Qt search every event posted before it,
// and a read makes a group and its controls after all the controls before them.
class PlacesNothing : public QLayout {
 public:
  using QLayout::QLayout;
  void invalidate() override {}
  void addItem(QLayoutItem* item) override { items_.emplace_back(item); }
  int count() const override { return 0; }
  QLayoutItem* itemAt(int /*index*/) const override { return nullptr; }
  QLayoutItem* takeAt(int /*index*/) override { return nullptr; }
  QSize sizeHint() const override { return {}; }

 private:
  // Items that someone adds are kept, never placed.
  std::vector<std::unique_ptr<QLayoutItem>> items_;
};

// A transparent widget that fills its parent, whatever size the parent takes.
class GroupWidget : public QWidget {
 public:
  explicit GroupWidget(QWidget& parent) : QWidget(&parent) {
    // Owned by the group, as Qt's widgets own their layouts.
    setLayout(new PlacesNothing);
    setGeometry(parent.rect());
    parent.installEventFilter(this);
    show();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
      resize(parentWidget()->size());
    }
    return QWidget::eventFilter(watched, event);
  }
};

// Where an event of the pointer is, in the system window's coordinates.
std::optional<QPoint> pointerPlace(const QEvent& event) {
  if (event.isSinglePointEvent()) {
    return static_cast<const QSinglePointEvent&>(event).position().toPoint();
  }
  switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return static_cast<const QDropEvent&>(event).position().toPoint();
    default:
      return std::nullopt;
  }
}

}  // namespace

ControlParents::ControlParents(QWidget& window) : window_(window) {}

QWidget& ControlParents::addGroup(QWidget& parent) {
  if (!watching_) {
    watching_ = true;
    window_.installEventFilter(this);
    watchSystemWindow();
  }
  // Owned by its parent, as Qt's parents own their children.
  return *new GroupWidget(parent);
}

QWidget& ControlParents::next() {
  if (levels_ == 0 && onWindow_ < kPlacesEach) {
    ++onWindow_;
    return window_;
  }
  // The deepest group being filled that has a place left.
  std::size_t depth = open_.size();
  while (depth > 0 && open_[depth - 1].used == kPlacesEach) --depth;
  open_.resize(depth);
  if (open_.empty()) {
    // The tree is full, or there is none yet: a new one, one level deeper, on the window.
    ++levels_;
    open_.push_back({&addGroup(window_), 0});
  }
  while (open_.size() < levels_) {
    ++open_.back().used;
    QWidget& group = addGroup(*open_.back().widget);
    open_.push_back({&group, 0});
  }
  ++open_.back().used;
  return *open_.back().widget;
}

void ControlParents::watchSystemWindow() {
  QWindow* systemWindow = window_.windowHandle();
  if (systemWindow == nullptr || systemWindow == systemWindow_) return;
  systemWindow_ = systemWindow;
  systemWindow->installEventFilter(this);
}

bool ControlParents::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    // The system window is made when the window is first shown.
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
      watchSystemWindow();
    }
  } else if (watched == systemWindow_) {
    if (const std::optional<QPoint> point = pointerPlace(*event)) openTheWayTo(window_, *point);
  }
  return QObject::eventFilter(watched, event);
}

bool ControlParents::openTheWayTo(const QWidget& parent, QPoint point) const {
  // As Qt searches: the children from the topmost down, the first that the point is on.
  const QObjectList& children = parent.children();
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    QWidget* child = qobject_cast<QWidget*>(*it);
    if (child == nullptr || child->isWindow() || child->isHidden()) continue;
    auto* group = dynamic_cast<GroupWidget*>(child);
    if (group == nullptr && child->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
    const QPoint inChild = point - child->pos();
    if (!child->rect().contains(inChild)) continue;
    const QRegion mask = child->mask();
    if (!mask.isEmpty() && !mask.contains(inChild)) continue;
    if (group == nullptr) return true;
    const bool reached = openTheWayTo(*group, inChild);
    group->setAttribute(Qt::WA_TransparentForMouseEvents, !reached);
    if (reached) return true;
  }
  return false;
}

}  // namespace backends::qt

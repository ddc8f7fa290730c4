// The window peer: a top-level widget placed by its outer frame, holding the controls.
#include "backends/qt/window_peer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>

#include "backends/qt/accessible_interfaces.h"
#include "backends/qt/button_peer.h"
#include "backends/qt/colors.h"
#include "backends/qt/memo_peer.h"
#include "backends/qt/text_conversion.h"
#include "platform/flag_scope.h"
#include "platform/saturated.h"

namespace backends::qt {

using platform::native::Bounds;
using platform::native::FrameExtents;
using platform::native::WindowState;

// The top-level widget; it hands what the system does to it to its peer.
class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(QtWindowPeer& peer) : peer_(&peer) {}
  void detach() { peer_ = nullptr; }

 protected:
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    if (peer_ != nullptr) peer_->geometryChanged();
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (peer_ != nullptr) peer_->geometryChanged();
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // The frame is known once the window is on the screen, which its window hears of.
    if (windowHandle() != nullptr && watched_ != windowHandle()) {
      watched_ = windowHandle();
      watched_->installEventFilter(this);
    }
    if (peer_ != nullptr) peer_->geometryChanged();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == watched_ && event->type() == QEvent::Expose && peer_ != nullptr) {
      peer_->geometryChanged();
      peer_->exposureChanged(watched_->isExposed());
    }
    return QWidget::eventFilter(watched, event);
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (peer_ == nullptr) return;
    if (event->type() == QEvent::WindowStateChange) peer_->stateChanged();
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) peer_->activated();
  }
  // The live object decides whether the window closes.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (peer_ != nullptr) peer_->closeRequested();
  }

 private:
  QtWindowPeer* peer_;
  QPointer<QWindow> watched_;
};

namespace {

bool sameExtents(const FrameExtents& a, const FrameExtents& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Platforms without a window manager, where no frame is expected before a window is shown.
bool platformWithoutWindowManager() {
  static constexpr std::array<const char*, 7> kPlatforms = {
      "offscreen", "minimal", "minimalegl", "eglfs", "linuxfb", "vnc", "vkkhrdisplay"};
  const QString name = QGuiApplication::platformName();
  return std::any_of(kPlatforms.begin(), kPlatforms.end(),
                     [&](const char* platform) { return name == QLatin1String(platform); });
}

// The frame that the style would draw: the best guess before the window manager shows one.
FrameExtents estimatedFrame(const QWidget& widget) {
  if (platformWithoutWindowManager()) return {};
  const int border = widget.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  const int title = widget.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  return {border, title + border, border, border};
}

QSize clientSize(const Bounds& outer, const FrameExtents& frame) {
  return {std::max(0, platform::saturatedDifference(outer.width, frame.left + frame.right)),
          std::max(0, platform::saturatedDifference(outer.height, frame.top + frame.bottom))};
}

// Where a window system can place a window: X11 and Windows take 16-bit coordinates.
constexpr int kLowestPosition = -32768;
constexpr int kHighestPosition = 32767;

// The bounds that the window can take, as a system limits a window: its place within the
// coordinates the system has, its client area no larger than the desktop of all its screens
// (as Windows keeps a window within its largest tracking size, the virtual screen and the
// frame), and none smaller than nothing. So no file makes the window hold more than a window
// that fills the screens needs.
Bounds limitedBounds(const Bounds& outer, const FrameExtents& frame) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen != nullptr ? screen->virtualSize() : QSize();
  const int frameWidth = frame.left + frame.right;
  const int frameHeight = frame.top + frame.bottom;
  return {std::clamp(outer.left, kLowestPosition, kHighestPosition),
          std::clamp(outer.top, kLowestPosition, kHighestPosition),
          std::clamp(outer.width, frameWidth, frameWidth + std::max(0, desktop.width())),
          std::clamp(outer.height, frameHeight, frameHeight + std::max(0, desktop.height()))};
}

WindowState stateOf(Qt::WindowStates states) {
  if (states & Qt::WindowMinimized) return WindowState::Minimized;
  if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) return WindowState::Maximized;
  return WindowState::Normal;
}

Qt::WindowStates qtState(WindowState state) {
  switch (state) {
    case WindowState::Minimized:
      return Qt::WindowMinimized;
    case WindowState::Maximized:
      return Qt::WindowMaximized;
    case WindowState::Normal:
      break;
  }
  return Qt::WindowNoState;
}

// Qt reads "[*]" in a title as the place of a modification mark; "[*][*]" shows "[*]".
QString literalTitle(std::string_view caption) {
  return toQString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace

QtWindowPeer::QtWindowPeer(platform::native::WindowEvents& events)
    : events_(events), widget_(std::make_unique<WindowWidget>(*this)), controlParents_(*widget_) {
  reported_ = bounds();
}

QtWindowPeer::~QtWindowPeer() {
  widget_->detach();
}

QWidget* QtWindowPeer::widget() const {
  return widget_.get();
}

void QtWindowPeer::setBounds(Bounds outer) {
  Bounds kept = limitedBounds(outer, frameExtents());
  normalBounds_ = kept;
  // A maximised or minimised window takes them when it returns to its normal state: moving
  // it now would end that state behind the live object's back.
  if (stateOf(widget_->windowState()) == WindowState::Normal) {
    place(kept);
    kept = bounds();
  }
  reported_ = kept;
  // The live object learns the bounds that the window could take, as the system tells it.
  if (kept != outer) events_.onBoundsChanged(kept);
}

void QtWindowPeer::place(Bounds outer) {
  platform::FlagScope scope(placing_);
  placedWith_ = frameExtents();
  requested_ = limitedBounds(outer, placedWith_);
  clientSet_ = clientSize(requested_, placedWith_);
  // For a window, move() places the frame and resize() sizes the client area.
  widget_->move(requested_.left, requested_.top);
  widget_->resize(clientSet_);
}

void QtWindowPeer::returnToNormalBounds() {
  if (normalBounds_ && bounds() != *normalBounds_) place(*normalBounds_);
}

Bounds QtWindowPeer::bounds() const {
  // A maximised or minimised window keeps the bounds that it returns to.
  if (normalBounds_ && stateOf(widget_->windowState()) != WindowState::Normal) {
    return *normalBounds_;
  }
  const FrameExtents frame = frameExtents();
  return {widget_->x(), widget_->y(), widget_->width() + frame.left + frame.right,
          widget_->height() + frame.top + frame.bottom};
}

FrameExtents QtWindowPeer::frameExtents() const {
  // A window manager frames a window before it maps it, so the frame of a window on the
  // screen is its real one (none at all without a window manager).
  const QWindow* window = widget_->windowHandle();
  if (widget_->isVisible() && window != nullptr && window->isExposed()) {
    const QRect client = widget_->geometry();
    const QRect outer = widget_->frameGeometry();
    knownFrame_ = FrameExtents{client.left() - outer.left(), client.top() - outer.top(),
                               outer.right() - client.right(), outer.bottom() - client.bottom()};
  }
  return knownFrame_ ? *knownFrame_ : estimatedFrame(*widget_);
}

void QtWindowPeer::geometryChanged() {
  if (placing_ || settlePending_) return;
  // A move or a resize comes in steps (the frame placed, then the client area); the live
  // object hears of the outcome once the steps are done.
  settlePending_ = true;
  QTimer::singleShot(0, widget_.get(), [this] {
    settlePending_ = false;
    settleGeometry();
  });
}

void QtWindowPeer::settleGeometry() {
  // The screen-filling geometry of a maximised window, or wherever a minimised one is, is
  // not the window's bounds.
  if (stateOf(widget_->windowState()) != WindowState::Normal) return;
  const FrameExtents frame = frameExtents();
  if (!sameExtents(frame, placedWith_) && widget_->size() == clientSet_) {
    // The real frame differs from the one assumed when the bounds were set: keep the outer
    // size that was asked for.
    placedWith_ = frame;
    clientSet_ = clientSize(requested_, frame);
    widget_->resize(clientSet_);
  }
  const Bounds now = bounds();
  normalBounds_ = now;
  if (now == reported_) return;
  reported_ = now;
  events_.onBoundsChanged(now);
}

void QtWindowPeer::stateChanged() {
  const WindowState now = stateOf(widget_->windowState());
  // Iconified to be hidden: the live object's state has not changed. (On its way to the
  // icon a window may pass through other states, as the window manager marks it.)
  if (hiddenAsIcon_) return;
  if (now == reportedState_) return;
  reportedState_ = now;
  if (now == WindowState::Normal) returnToNormalBounds();
  events_.onStateChanged(now);
}

void QtWindowPeer::exposureChanged(bool exposed) {
  if (!hiddenAsIcon_) return;
  if (!exposed) {
    iconified_ = true;
  } else if (iconified_) {
    // Back on the screen from its icon: the user restored it, from the task bar or the like.
    hiddenAsIcon_ = false;
    iconified_ = false;
    stateChanged();
    if (stateOf(widget_->windowState()) == WindowState::Normal) returnToNormalBounds();
    events_.onShownByUser();
  }
}

void QtWindowPeer::activated() {
  events_.onActivated();
}

void QtWindowPeer::closeRequested() {
  events_.onCloseRequested();
}

void QtWindowPeer::setCaption(std::string_view caption) {
  widget_->setWindowTitle(literalTitle(caption));
}

void QtWindowPeer::setColor(platform::native::Rgb color) {
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, toQColor(color));
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

void QtWindowPeer::setVisible(bool visible) {
  if (!visible && widget_->isVisible() && !platformWithoutWindowManager()) {
    // A hidden window would have no task bar entry left, nor any other way back.
    hiddenAsIcon_ = true;
    // A window that is minimised already is off the screen already.
    iconified_ = widget_->isMinimized();
    widget_->setWindowState(widget_->windowState() | Qt::WindowMinimized);
    return;
  }
  if (visible && hiddenAsIcon_) {
    hiddenAsIcon_ = false;
    iconified_ = false;
    // Back in the state that the live object knows: minimised, it stays an icon.
    if (reportedState_ != WindowState::Minimized) {
      widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
      if (reportedState_ == WindowState::Normal) returnToNormalBounds();
      widget_->show();
      widget_->raise();
      widget_->activateWindow();
    }
    return;
  }
  widget_->setVisible(visible);
}

void QtWindowPeer::setEnabled(bool enabled) {
  widget_->setEnabled(enabled);
}

void QtWindowPeer::setWindowState(WindowState state) {
  reportedState_ = state;
  if (hiddenAsIcon_) {
    // Still hidden: the window takes the state when it is shown again.
    widget_->setWindowState(qtState(state) | Qt::WindowMinimized);
    return;
  }
  widget_->setWindowState(qtState(state));
  if (state == WindowState::Normal) returnToNormalBounds();
}

void QtWindowPeer::setTabOrder(const std::vector<platform::native::ControlPeer*>& controls) {
  std::vector<QWidget*> widgets;
  for (platform::native::ControlPeer* control : controls) {
    const auto* qtControl = dynamic_cast<const QtControl*>(control);
    if (qtControl != nullptr && qtControl->widget() != nullptr) {
      widgets.push_back(qtControl->widget());
    }
  }
  for (std::size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

std::unique_ptr<platform::native::ButtonPeer> QtWindowPeer::createButton(
    platform::native::ControlEvents& events) {
  return std::make_unique<QtButtonPeer>(controlParents_.next(), events);
}

std::unique_ptr<platform::native::MemoPeer> QtWindowPeer::createMemo(
    platform::native::ControlEvents& events) {
  auto memo = std::make_unique<QtMemoPeer>(controlParents_.next(), events);
  nameMemoForScreenReaders(*memo->editor());
  return memo;
}

}  // namespace backends::qt

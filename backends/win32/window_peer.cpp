// Win32WindowPeer: the main window, its frame, its state, its activation and its controls.
#include "backends/win32/window_peer.h"

#include <algorithm>
#include <string>

#include "backends/win32/button_peer.h"
#include "backends/win32/memo_peer.h"
#include "backends/win32/messages.h"
#include "platform/exception.h"
#include "platform/flag_scope.h"

namespace backends::win32 {
namespace {

using platform::native::Bounds;
using platform::native::FrameExtents;
using platform::native::WindowState;

// WS_CLIPCHILDREN keeps the fill in WM_ERASEBKGND off the areas that the controls cover.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

Bounds boundsOf(const RECT& area) {
  // The right and bottom edges of a RECT lie just outside it, so no 1 is added: {10, 20, 110, 70}
  // gives left 10, top 20, width 100, height 50.
  return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// Where a window system can place a window: the system takes 16-bit coordinates.
constexpr int kLowestPosition = -32768;
constexpr int kHighestPosition = 32767;

// The bounds that the system gives a window in its normal state when it is asked for these:
// its place within 16-bit coordinates, its size within its smallest and largest tracking size.
Bounds trackedBounds(const Bounds& outer) {
  return {
      std::clamp(outer.left, kLowestPosition, kHighestPosition),
      std::clamp(outer.top, kLowestPosition, kHighestPosition),
      std::clamp(outer.width, GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CXMAXTRACK)),
      std::clamp(outer.height, GetSystemMetrics(SM_CYMINTRACK), GetSystemMetrics(SM_CYMAXTRACK))};
}

}  // namespace

Win32WindowPeer::Win32WindowPeer(const char* className, ApplicationWindow& application,
                                 PendingFailure& failures, platform::native::WindowEvents& events)
    : application_(application), failures_(failures), events_(events) {
  // Owned by the hidden window, so that the task bar shows the application, not this window.
  HWND window = CreateWindowExA(0, className, "", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, application.handle(), nullptr,
                                GetModuleHandleA(nullptr), this);
  if (window == nullptr) throw platform::EInvalidOperation(std::string(kCannotCreateWindow));
  // Until this assignment procedure() finds window_ null and gives the messages sent during
  // CreateWindowExA to the system, so none of them reaches events_.
  window_ = WindowHandle(window);
  // The starting bounds count as known, so only a change from them is reported.
  reported_ = bounds();
  // The first peer made becomes the application window's client; a later one leaves it in place.
  if (application_.client() == nullptr) application_.setClient(this);
}

Win32WindowPeer::~Win32WindowPeer() {
  if (application_.client() == this) application_.setClient(nullptr);
  // Messages that still arrive while the window goes then get the system's default handling
  // instead of reaching a peer that is partly destroyed.
  SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
}

void Win32WindowPeer::removeChild(ChildControl& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
  // A handle kept here would outlive its control, and the system may give the same value to
  // another window later.
  if (lastFocus_ == child.handle()) lastFocus_ = nullptr;
}

void Win32WindowPeer::focusMoved(HWND focus) {
  for (ChildControl* child : children_) child->focusMoved(focus);
}

ChildControl* Win32WindowPeer::childOf(HWND control) const {
  if (control == nullptr) return nullptr;
  const auto found =
      std::find_if(children_.begin(), children_.end(),
                   [&](const ChildControl* child) { return child->handle() == control; });
  return found == children_.end() ? nullptr : *found;
}

// The bounds asked for are stored as already reported, so the caller hears back only when the
// system chose others: asked for a width of 50 where the smallest is 136, bounds() gives 136 and
// onBoundsChanged follows.
void Win32WindowPeer::setBounds(Bounds outer) {
  reported_ = outer;
  if (IsZoomed(window_.get()) || IsIconic(window_.get())) {
    // The bounds are those that the window returns to from its state, as the system would
    // place the window in its normal state.
    const Bounds normal = trackedBounds(outer);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // Read first, so that the fields not changed here are written back as they were.
    GetWindowPlacement(window_.get(), &placement);
    placement.rcNormalPosition = {normal.left, normal.top, normal.left + normal.width,
                                  normal.top + normal.height};
    platform::FlagScope scope(placing_);
    SetWindowPlacement(window_.get(), &placement);
    return;
  }
  {
    // SetWindowPos sends WM_MOVE and WM_SIZE before it returns, and placing_ mutes their reports.
    // The scope must close before reportBounds() below, which would otherwise return at once.
    platform::FlagScope scope(placing_);
    SetWindowPos(window_.get(), nullptr, outer.left, outer.top, outer.width, outer.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The system may have made the window larger than asked (its smallest size): the live
  // object learns the bounds that it got.
  reportBounds();
}

Bounds Win32WindowPeer::bounds() const {
  // An iconic window's own rectangle is that of its minimised form, so its normal position is
  // taken instead.
  if (IsIconic(window_.get())) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window_.get(), &placement);
    return boundsOf(placement.rcNormalPosition);
  }
  RECT area{};
  GetWindowRect(window_.get(), &area);
  return boundsOf(area);
}

FrameExtents Win32WindowPeer::frameExtents() const {
  RECT area{};
  // Grows an empty client area to the window around it, so the edges are the frame's thicknesses,
  // negative at the left and top: {-8, -31, 8, 8} gives 8, 31, 8 and 8. FALSE stands for no menu
  // bar.
  AdjustWindowRectEx(&area, static_cast<DWORD>(GetWindowLongPtrA(window_.get(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(window_.get(), GWL_EXSTYLE)));
  return {-area.left, -area.top, area.right, area.bottom};
}

void Win32WindowPeer::setCaption(std::string_view caption) {
  SetWindowTextA(window_.get(), std::string(caption).c_str());
}

void Win32WindowPeer::setColor(platform::native::Rgb color) {
  // The brush has to be in place before the redraw, whose WM_ERASEBKGND and WM_CTLCOLORBTN use it.
  brush_ = BrushHandle(CreateSolidBrush(color));
  RedrawWindow(window_.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32WindowPeer::setVisible(bool visible) {
  visible_ = visible;
  showAsState();
}

void Win32WindowPeer::setEnabled(bool enabled) {
  EnableWindow(handle(), enabled ? TRUE : FALSE);
}

void Win32WindowPeer::setWindowState(WindowState state) {
  // Stored before the window is shown, so that the WM_SIZE that ShowWindow causes finds the state
  // already reported and does not send it back to the caller.
  reportedState_ = state;
  if (state == WindowState::Minimized) {
    // restoreState_ holds the last state that was not Minimized: Maximized, then Minimized twice,
    // still restores to Maximized.
    if (state_ != WindowState::Minimized) restoreState_ = state_;
  } else {
    restoreState_ = state;
  }
  state_ = state;
  showAsState();
}

void Win32WindowPeer::showAsState() {
  HWND window = window_.get();
  // A hidden window only keeps its state_; setVisible(true) comes back here and applies it.
  if (!visible_) {
    ShowWindow(window, SW_HIDE);
    return;
  }
  switch (state_) {
    case WindowState::Minimized:
      minimizeToTaskBar();
      return;
    case WindowState::Maximized:
      application_.showButton();
      ShowWindow(window, SW_SHOWMAXIMIZED);
      return;
    case WindowState::Normal:
      application_.showButton();
      ShowWindow(window, SW_SHOWNORMAL);
      return;
  }
}

// The window is hidden, not made iconic, and the application's window is minimised in its place.
// So state_ can be Minimized while IsIconic is false, which is why other methods test state_ too.
// It is set before ShowWindow so that messages sent meanwhile already see it.
void Win32WindowPeer::minimizeToTaskBar() {
  if (state_ != WindowState::Minimized) restoreState_ = state_;
  state_ = WindowState::Minimized;
  ShowWindow(window_.get(), SW_HIDE);
  application_.minimize();
}

void Win32WindowPeer::setTabOrder(const std::vector<platform::native::ControlPeer*>& controls) {
  // The dialog manager moves the focus through the controls in their order on the screen.
  HWND previous = HWND_TOP;
  for (platform::native::ControlPeer* control : controls) {
    auto* child = dynamic_cast<ChildControl*>(control);
    // A control that is not a ChildControl or not among this window's children is skipped and
    // leaves the chain unbroken.
    if (child == nullptr || childOf(child->handle()) == nullptr) continue;
    // Each control goes directly behind the previous one: for A, B, C, A goes to the top, B behind
    // A and C behind B.
    SetWindowPos(child->handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = child->handle();
  }
}

std::unique_ptr<platform::native::ButtonPeer> Win32WindowPeer::createButton(
    platform::native::ControlEvents& events) {
  return std::make_unique<Win32ButtonPeer>(*this, events);
}

std::unique_ptr<platform::native::MemoPeer> Win32WindowPeer::createMemo(
    platform::native::ControlEvents& events) {
  return std::make_unique<Win32MemoPeer>(*this, events);
}

void Win32WindowPeer::reportBounds() {
  if (placing_ || IsIconic(window_.get()) || state_ == WindowState::Minimized) return;
  const Bounds now = bounds();
  if (now == reported_) return;
  // Stored before the event, so that a handler that causes another WM_MOVE or WM_SIZE with the
  // same bounds gets no second report.
  reported_ = now;
  failures_.run([&] { events_.onBoundsChanged(now); });
}

void Win32WindowPeer::reportState(WindowState state) {
  if (state == reportedState_) return;
  reportedState_ = state;
  failures_.run([&] { events_.onStateChanged(state); });
}

// Dragging the frame also arrives as SIZE_RESTORED; the state is then unchanged, reportState does
// nothing and only the bounds are reported. While state_ is Minimized, SIZE_RESTORED leaves it
// alone, as applicationRestored() ends that state.
void Win32WindowPeer::sized(WPARAM kind) {
  if (kind == SIZE_MAXIMIZED) {
    state_ = WindowState::Maximized;
    reportState(state_);
  } else if (kind == SIZE_RESTORED && state_ != WindowState::Minimized) {
    state_ = WindowState::Normal;
    reportState(state_);
  } else if (kind == SIZE_MINIMIZED && state_ != WindowState::Minimized) {
    // Minimised by other means than its minimise box: it goes to the task bar all the same.
    minimizeToTaskBar();
    reportState(WindowState::Minimized);
    return;
  }
  reportBounds();
}

void Win32WindowPeer::activated(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    // When the focus is not on one of the children, the control remembered earlier is kept.
    if (childOf(focus) != nullptr) lastFocus_ = focus;
    return;
  }
  // The focus goes back to the control that had it, without a report: for the live object
  // it never left.
  if (ChildControl* child = childOf(lastFocus_);
      child != nullptr && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
    child->takeFocus();
  } else {
    // The WM_SETFOCUS that follows calls focusMoved(nullptr).
    SetFocus(window_.get());
  }
  failures_.run([&] { events_.onActivated(); });
}

void Win32WindowPeer::applicationRestored() {
  if (state_ != WindowState::Minimized || !visible_) return;
  // state_ is set before the report and read again by showAsState(), so a state that the handler
  // of onStateChanged sets is the one shown.
  state_ = restoreState_;
  reportState(state_);
  showAsState();
}

void Win32WindowPeer::applicationActivated() {
  // A window that a ModalScope has disabled is not activated over the dialog.
  if (visible_ && state_ != WindowState::Minimized && IsWindowEnabled(window_.get())) {
    SetActiveWindow(window_.get());
  }
}

void Win32WindowPeer::applicationCloseRequested() {
  events_.onCloseRequested();
}

LRESULT CALLBACK Win32WindowPeer::procedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // The last argument of CreateWindowExA, the peer itself, is kept with the window so that later
    // messages find it. Messages sent before WM_NCCREATE find null here and go to the system.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32WindowPeer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr || self->window_.get() == nullptr) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  return self->handle(message, wParam, lParam);
}

LRESULT Win32WindowPeer::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = window_.get();
  switch (message) {
    case WM_MOVE:
      reportBounds();
      return 0;
    case WM_SIZE:
      sized(wParam);
      return 0;
    case WM_ACTIVATE:
      if (HIWORD(wParam) != 0) break;  // activated while minimised
      activated(wParam);
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wParam itself, so they are masked off: 0xF022 becomes
      // 0xF020, SC_MINIMIZE. Returning 0 without DefWindowProcA keeps the system from making the
      // window iconic.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        minimizeToTaskBar();
        reportState(WindowState::Minimized);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // The window itself has the focus: no button shows the default frame.
      focusMoved(nullptr);
      break;
    case WM_CLOSE:
      failures_.run([&] { events_.onCloseRequested(); });
      return 0;
    case WM_COMMAND:
      // For a control, lParam is its handle and the high word of wParam its notification code; a
      // menu or accelerator sends 0 as lParam, for which childOf gives null.
      if (ChildControl* child = childOf(reinterpret_cast<HWND>(lParam))) {
        failures_.run([&] { child->notified(HIWORD(wParam)); });
      }
      return 0;
    // IsDialogMessageA asks this when Enter is pressed. The answer carries the button's id in its
    // low word and DC_HASDEFID in its high word.
    case DM_GETDEFID:
      // Enter on a focused button clicks it; no button is the window's default.
      if (ChildControl* child = childOf(GetFocus()); child != nullptr && child->isButton()) {
        return MAKELRESULT(child->id(), DC_HASDEFID);
      }
      return 0;
    case WM_CTLCOLOREDIT:
    // A read-only or disabled EDIT sends this message instead of WM_CTLCOLOREDIT, so a memo needs
    // both.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (ChildControl* child = childOf(reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = child->prepareToPaint(reinterpret_cast<HDC>(wParam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
        // A button without a brush of its own takes the window's colour; with neither, the
        // system's default applies.
        if (message == WM_CTLCOLORBTN && brush_.get() != nullptr) {
          return reinterpret_cast<LRESULT>(brush_.get());
        }
      }
      break;
    case WM_ERASEBKGND:
      if (brush_.get() != nullptr) {
        RECT area{};
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, brush_.get());
        // Nonzero tells the system that the background is done; without a brush_ DefWindowProcA
        // fills it with the class's background.
        return 1;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace backends::win32

// ChildControl: making a control of the system on a window, and what every control peer does.
#include "backends/win32/child_control.h"

// The common controls header needs the system's types first.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "backends/win32/fonts.h"
#include "backends/win32/messages.h"
#include "backends/win32/named_accessible.h"
#include "backends/win32/window_peer.h"
#include "platform/exception.h"
#include "platform/flag_scope.h"

namespace backends::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;

[[noreturn]] void raiseCannotCreate(const char* className) {
  std::string message(kCannotCreateControl);
  message.replace(message.find("%s"), 2, className);
  throw platform::EInvalidOperation(message);
}

}  // namespace

ChildControl::ChildControl(Win32WindowPeer& window, platform::native::ControlEvents& events,
                           const char* className, DWORD style, DWORD extendedStyle)
    : window_(window),
      events_(events),
      className_(className),
      extendedStyle_(extendedStyle),
      id_(window.nextControlId()) {
  attach(make(style, HWND_BOTTOM));
  window_.addChild(*this);
}

ChildControl::~ChildControl() {
  window_.removeChild(*this);
  detach();
}

HWND ChildControl::make(DWORD style, HWND insertAfter) {
  HWND control = CreateWindowExA(
      extendedStyle_, className_, "", style, 0, 0, 0, 0, window_.handle(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleA(nullptr), nullptr);
  if (control == nullptr) raiseCannotCreate(className_);
  SetWindowPos(control, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return control;
}

void ChildControl::attach(HWND control) {
  control_ = WindowHandle(control);
  SetWindowSubclass(control, &ChildControl::subclassProcedure, kSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
}

void ChildControl::detach() {
  if (control_.get() == nullptr) return;
  RemoveWindowSubclass(control_.get(), &ChildControl::subclassProcedure, kSubclassId);
  platform::FlagScope scope(quiet_);
  control_.reset();
}

void ChildControl::recreate(DWORD style) {
  HWND old = control_.get();
  RECT area{};
  GetWindowRect(old, &area);
  MapWindowPoints(nullptr, window_.handle(), reinterpret_cast<POINT*>(&area), 2);
  const int length = GetWindowTextLengthA(old);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(old, text.data(), length + 1)));
  const bool hadFocus = hasFocus();
  constexpr DWORD kState = WS_VISIBLE | WS_DISABLED;
  const auto state = static_cast<DWORD>(GetWindowLongPtrA(old, GWL_STYLE)) & kState;

  // The new control takes the old one's place in the tab order, just after it.
  platform::FlagScope scope(quiet_);
  HWND control = make((style & ~kState) | state, old);
  SetWindowTextA(control, text.c_str());
  if (fontHandle_.get() != nullptr) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle_.get()), FALSE);
  }
  MoveWindow(control, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
  detach();
  attach(control);
  if (hadFocus) SetFocus(control);
  InvalidateRect(control, nullptr, TRUE);
}

HBRUSH ChildControl::prepareToPaint(HDC dc) const {
  if (!color_) return nullptr;
  SetBkColor(dc, *color_);
  return brush_.get();
}

void ChildControl::place(platform::native::Bounds bounds) {
  SetWindowPos(control_.get(), nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void ChildControl::show(bool visible) {
  ShowWindow(control_.get(), visible ? SW_SHOWNA : SW_HIDE);
}

void ChildControl::enable(bool enabled) {
  EnableWindow(control_.get(), enabled ? TRUE : FALSE);
}

void ChildControl::applyFont(const platform::native::FontSpec& font) {
  FontHandle handle = createFont(font);
  SendMessageA(control_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(handle.get()), TRUE);
  // The control uses the new font from here on; only now may the old one go.
  fontHandle_ = std::move(handle);
  font_ = font;
}

void ChildControl::applyColor(platform::native::Rgb color) {
  brush_ = BrushHandle(CreateSolidBrush(color));
  color_ = color;
  InvalidateRect(control_.get(), nullptr, TRUE);
}

void ChildControl::takeFocus() {
  platform::FlagScope scope(quiet_);
  SetFocus(control_.get());
}

LRESULT ChildControl::dialogCode(LRESULT systemCode, const MSG* /*message*/) const {
  return systemCode;
}

LRESULT CALLBACK ChildControl::subclassProcedure(HWND control, UINT message, WPARAM wParam,
                                                 LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR self) {
  auto* child = reinterpret_cast<ChildControl*>(self);
  switch (message) {
    case WM_SETFOCUS: {
      const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
      child->window_.focusMoved(control);
      if (!child->quiet_) child->window_.failures().run([&] { child->events_.onFocused(); });
      return result;
    }
    case WM_GETDLGCODE:
      // Asked without the message, so that the system's control takes no action of its own
      // (an edit control would close the window on Escape).
      return child->dialogCode(DefSubclassProc(control, message, wParam, 0),
                               reinterpret_cast<const MSG*>(lParam));
    case WM_UPDATEUISTATE:
      wParam = child->uiStateChange(wParam);
      break;
    case WM_SETTEXT:
    case WM_SETFONT:
      // Whoever sends them, the control's text or its layout changes.
      child->layoutChanging();
      break;
    case WM_GETOBJECT:
      // A screen reader asks for the control's account: under the program's name if it has one.
      if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) &&
          child->accessibleName() != nullptr) {
        if (const auto answer = answerAccessibleObject(control, wParam, child->accessibleName()))
          return *answer;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(control, &ChildControl::subclassProcedure, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace backends::win32

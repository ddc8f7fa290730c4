// ApplicationWindow: the hidden "TApplication" window, its task-bar button and what it
// passes on to the main window.
#include "backends/win32/application_window.h"

#include <string>

#include "backends/win32/messages.h"
#include "platform/exception.h"
#include "platform/flag_scope.h"

namespace backends::win32 {
namespace {

// Posted to itself when activated, so that the main window takes the activation once the
// system has finished activating this one.
constexpr UINT kPassActivation = WM_APP + 1;

}  // namespace

ApplicationWindow::ApplicationWindow(PendingFailure& failures)
    : failures_(failures), class_(kClassName, &ApplicationWindow::procedure, nullptr) {
  // No size, in the middle of the screen: only its task-bar button is ever seen.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  // The last argument hands this object to procedure(), which receives it with WM_NCCREATE.
  HWND window = CreateWindowExA(
      0, kClassName, "", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x,
      y, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (window == nullptr) {
    throw platform::EInvalidOperation(std::string(kCannotCreateApplicationWindow));
  }
  // Messages sent during creation came before this assignment, so they got the default handling;
  // handle() takes over from here.
  window_ = WindowHandle(window);
}

ApplicationWindow::~ApplicationWindow() {
  // Messages that arrive from now on find no object and get the default handling.
  if (window_.get() != nullptr) SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
}

void ApplicationWindow::setTitle(std::string_view title) {
  SetWindowTextA(window_.get(), std::string(title).c_str());
}

void ApplicationWindow::showButton() {
  // Tested first because a minimised window still counts as visible. Restoring it here also sends
  // WM_SIZE, which reaches the client as applicationRestored().
  if (IsIconic(window_.get())) {
    ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
  } else if (!IsWindowVisible(window_.get())) {
    SetWindowPos(window_.get(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

void ApplicationWindow::minimize() {
  // ShowWindow sends its messages before it returns, so the flag keeps handle() from passing on an
  // activation or a restore during the call.
  platform::FlagScope scope(minimizing_);
  ShowWindow(window_.get(), SW_SHOWMINNOACTIVE);
}

bool ApplicationWindow::minimized() const {
  return IsIconic(window_.get()) != 0;
}

LRESULT CALLBACK ApplicationWindow::procedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // Kept with the window, since the system calls a static function that has no object of its
    // own.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Some messages come before WM_NCCREATE, when no object is stored yet.
  if (self == nullptr || self->window_.get() == nullptr) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  return self->handle(message, wParam, lParam);
}

LRESULT ApplicationWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = window_.get();
  switch (message) {
    case WM_ACTIVATE:
      // The low word holds the activation state; the high word tells whether the window is
      // minimised.
      if (LOWORD(wParam) != WA_INACTIVE && !minimizing_)
        PostMessageA(window, kPassActivation, 0, 0);
      break;
    case kPassActivation:
      // Checked again because the message was queued: by now another window may be active or this
      // one minimised.
      if (client_ != nullptr && GetActiveWindow() == window && !IsIconic(window)) {
        failures_.run([&] { client_->applicationActivated(); });
      }
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_RESTORED && client_ != nullptr && !minimizing_) {
        failures_.run([&] { client_->applicationRestored(); });
      }
      break;
    case WM_SYSCOMMAND:
      // The system uses the low four bits itself, so they are masked off: 0xF063 still counts as
      // SC_CLOSE, 0xF060.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        if (client_ != nullptr) failures_.run([&] { client_->applicationCloseRequested(); });
        // Without the default handling no WM_CLOSE follows, so the client is asked only once.
        return 0;
      }
      break;
    case WM_CLOSE:
      if (client_ != nullptr) failures_.run([&] { client_->applicationCloseRequested(); });
      // The default handling would destroy the window; here the client decides.
      return 0;
    default:
      break;
  }
  // Activation, sizing and the other system commands still need the system's own handling after
  // the client has heard of them.
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace backends::win32

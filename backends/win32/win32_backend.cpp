// Win32Backend: the application's hidden window, the main windows, the dialogs and message
// boxes, the measures, what the title is made from, and the message loop.
#include "backends/win32/win32_backend.h"

#include <algorithm>

#include "backends/win32/dialogs.h"
#include "backends/win32/fonts.h"
#include "backends/win32/modal_scope.h"
#include "backends/win32/window_peer.h"

namespace backends::win32 {
namespace {

// The system reports at most 255 characters of the executable's path, and a null.
constexpr DWORD kPathBuffer = 256;

}  // namespace

// A window peer that the backend knows of for as long as it lives, so that the message loop
// hands its keyboard messages to the dialog manager.
class Win32Backend::TrackedWindowPeer : public Win32WindowPeer {
 public:
  TrackedWindowPeer(Win32Backend& backend, platform::native::WindowEvents& events)
      : Win32WindowPeer(kWindowClassName, backend.application_, backend.failures_, events),
        backend_(backend) {
    backend_.windows_.push_back(handle());
  }
  ~TrackedWindowPeer() override {
    auto& windows = backend_.windows_;
    windows.erase(std::remove(windows.begin(), windows.end(), handle()), windows.end());
  }

 private:
  Win32Backend& backend_;
};

Win32Backend::Win32Backend()
    : application_(failures_),
      windowClass_(kWindowClassName, &Win32WindowPeer::procedure,
                   reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))) {}

Win32Backend::~Win32Backend() = default;

void Win32Backend::setApplicationTitle(std::string_view title) {
  application_.setTitle(title);
}

std::unique_ptr<platform::native::WindowPeer> Win32Backend::createWindow(
    platform::native::WindowEvents& events) {
  return std::make_unique<TrackedWindowPeer>(*this, events);
}

std::optional<std::string> Win32Backend::runFileDialog(
    const platform::native::FileDialogRequest& request) {
  auto answer = win32::runFileDialog(application_.handle(), mainWindow(), request);
  failures_.raise();
  return answer;
}

std::optional<platform::native::ColorDialogAnswer> Win32Backend::runColorDialog(
    const platform::native::ColorDialogRequest& request) {
  auto answer = win32::runColorDialog(application_.handle(), mainWindow(), request);
  failures_.raise();
  return answer;
}

std::optional<platform::native::FontDialogAnswer> Win32Backend::runFontDialog(
    const platform::native::FontDialogRequest& request) {
  auto answer = win32::runFontDialog(application_.handle(), mainWindow(), request);
  failures_.raise();
  return answer;
}

void Win32Backend::showErrorBox(std::string_view caption, std::string_view text) {
  {
    ModalScope modal;
    MessageBoxA(application_.handle(), std::string(text).c_str(), std::string(caption).c_str(),
                MB_OK | MB_ICONERROR);
  }
  failures_.raise();
}

void Win32Backend::showStartupFailureBox(std::string_view caption, std::string_view text) {
  MessageBoxA(nullptr, std::string(text).c_str(), std::string(caption).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

int Win32Backend::screenPixelsPerInch() const {
  return win32::screenPixelsPerInch();
}

int Win32Backend::textHeight(const platform::native::FontSpec& font) const {
  return win32::textHeight(font);
}

platform::native::Rgb Win32Backend::systemColor(int index) const {
  return GetSysColor(index);
}

std::string Win32Backend::executablePath() const {
  char path[kPathBuffer] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, kPathBuffer);
  // A longer path is cut to what the buffer holds before its null.
  return std::string(path, std::min<DWORD>(length, kPathBuffer - 1));
}

std::string Win32Backend::oemToAnsi(std::string text) const {
  OemToCharA(text.c_str(), text.data());
  return text;
}

std::string Win32Backend::lowerCase(std::string text) const {
  if (!text.empty()) CharLowerA(text.data());
  return text;
}

int Win32Backend::showRequest() const {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}

HWND Win32Backend::mainWindow() const {
  // The first window made is the main window; before there is one, the hidden window.
  return windows_.empty() ? application_.handle() : windows_.front();
}

bool Win32Backend::dialogMessage(MSG& message) const {
  // Tab, Enter and the arrow keys in a main window are the dialog manager's.
  if (message.hwnd == nullptr) return false;
  HWND top = GetAncestor(message.hwnd, GA_ROOT);
  return std::find(windows_.begin(), windows_.end(), top) != windows_.end() &&
         IsDialogMessageA(top, &message);
}

int Win32Backend::runMessageLoop() {
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (!dialogMessage(message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    failures_.raise();
  }
  return static_cast<int>(message.wParam);
}

void Win32Backend::quit(int exitCode) {
  PostQuitMessage(exitCode);
}

}  // namespace backends::win32

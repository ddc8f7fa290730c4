// WindowClass: registering and unregistering a window class, with the application's icon.
#include "backends/win32/window_class.h"

#include <string>

#include "backends/win32/messages.h"
#include "platform/exception.h"

namespace backends::win32 {
namespace {

constexpr const char* kIconName = "MAINICON";

}  // namespace

HICON applicationIcon(int size) {
  // Shared icons are never destroyed by hand: the system releases them with the module.
  auto icon = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), kIconName, IMAGE_ICON, size, size, LR_SHARED));
  if (icon == nullptr) icon = LoadIconA(nullptr, IDI_APPLICATION);
  return icon;
}

WindowClass::WindowClass(const char* name, WNDPROC procedure, HBRUSH background) : name_(name) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = applicationIcon(GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm = applicationIcon(GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  // When the class exists already, registered_ stays false, so the destructor leaves it alone; the
  // procedure, icons and background of the earlier registration stay in force and those given here
  // have no effect.
  if (RegisterClassExA(&windowClass) != 0) {
    registered_ = true;
  } else if (GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    std::string message(kCannotRegisterClass);
    // The text must contain %s: without it find gives npos and replace throws std::out_of_range in
    // place of EInvalidOperation.
    message.replace(message.find("%s"), 2, name);
    throw platform::EInvalidOperation(message);
  }
}

WindowClass::~WindowClass() {
  // The system refuses to unregister a class while a window of it still exists, so such windows
  // have to be destroyed first.
  if (registered_) UnregisterClassA(name_, GetModuleHandleA(nullptr));
}

}  // namespace backends::win32

// ModalScope: disabling the application's windows around a modal dialog, and giving the
// activation and the focus back afterwards.
#include "backends/win32/modal_scope.h"

#include <algorithm>

namespace backends::win32 {

ModalScope::ModalScope() : active_(GetActiveWindow()), focus_(GetFocus()) {
  EnumThreadWindows(GetCurrentThreadId(), &ModalScope::disableWindow,
                    reinterpret_cast<LPARAM>(this));
  // Disabled only once the list is complete, so that the list holds each window as it was.
  for (HWND window : disabled_) EnableWindow(window, FALSE);
}

BOOL CALLBACK ModalScope::disableWindow(HWND window, LPARAM scope) {
  if (IsWindowVisible(window) && IsWindowEnabled(window)) {
    reinterpret_cast<ModalScope*>(scope)->disabled_.push_back(window);
  }
  return TRUE;
}

ModalScope::~ModalScope() {
  std::for_each(disabled_.rbegin(), disabled_.rend(), [](HWND window) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  });
  if (active_ != nullptr && IsWindow(active_)) SetActiveWindow(active_);
  if (focus_ != nullptr && IsWindow(focus_)) SetFocus(focus_);
}

}  // namespace backends::win32

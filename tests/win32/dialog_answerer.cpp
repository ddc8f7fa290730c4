// DialogAnswerer: a message-only window whose timer looks for the thread's dialog.
#include "tests/win32/dialog_answerer.h"

#include <string>

namespace win32_testing {
namespace {

constexpr const char* kClassName = "PruTestDialogAnswerer";
constexpr UINT_PTR kTimer = 1;
constexpr UINT kInterval = 30;

// Returning FALSE ends the enumeration at the first match, which is stored through found, the
// address of an HWND. When no window matches, that HWND keeps the null its owner gave it.
BOOL CALLBACK findDialog(HWND window, LPARAM found) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == "#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

DialogAnswerer::DialogAnswerer(std::function<void(HWND dialog)> answer)
    : answer_(std::move(answer)) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &DialogAnswerer::procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);  // fails harmlessly when it exists already
  timerWindow_ = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  // The procedure is static, so the object travels in the window's user data. Messages sent while
  // the window is being created arrive before this line and find null there.
  SetWindowLongPtrA(timerWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetTimer(timerWindow_, kTimer, kInterval, nullptr);
}

DialogAnswerer::~DialogAnswerer() {
  KillTimer(timerWindow_, kTimer);
  DestroyWindow(timerWindow_);
}

void DialogAnswerer::tick() {
  // KillTimer does not remove a WM_TIMER that is already in the queue, so a late tick can still
  // come here.
  if (answered_) return;
  HWND dialog = nullptr;
  // Looks at the calling thread's windows alone, so the answerer must be created on the thread
  // that shows the dialog.
  EnumThreadWindows(GetCurrentThreadId(), &findDialog, reinterpret_cast<LPARAM>(&dialog));
  if (dialog == nullptr) return;
  // Set before the answer runs: the answer may dispatch messages, and a second tick must not
  // answer again.
  answered_ = true;
  KillTimer(timerWindow_, kTimer);
  answer_(dialog);
}

LRESULT CALLBACK DialogAnswerer::procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == WM_TIMER) {
    if (auto* self = reinterpret_cast<DialogAnswerer*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
      self->tick();
    }
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace win32_testing

// ModalScope: makes a dialog or a message box modal for the whole application. While it
// lives, every other window of the application is disabled; when it ends they are enabled
// again, the window that was active is activated again and the focus returns to the control
// that had it.
#pragma once

#include <windows.h>

#include <vector>

namespace backends::win32 {

class ModalScope {
 public:
  ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope();

 private:
  static BOOL CALLBACK disableWindow(HWND window, LPARAM scope);

  HWND active_;
  HWND focus_;
  std::vector<HWND> disabled_;
};

}  // namespace backends::win32

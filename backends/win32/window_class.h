// WindowClass: a window class registered for the lifetime of its owner.
#pragma once

#include <windows.h>

namespace backends::win32 {

class WindowClass {
 public:
  // Registers the class with the executable's "MAINICON" icon (the system's application
  // icon when the executable has none). A class that a living owner registered already is
  // shared and left to that owner.
  WindowClass(const char* name, WNDPROC procedure, HBRUSH background);
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
  ~WindowClass();

  const char* name() const { return name_; }

 private:
  const char* name_;
  bool registered_ = false;
};

// The executable's "MAINICON" in the given size, or the system's application icon.
HICON applicationIcon(int size);

}  // namespace backends::win32

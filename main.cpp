// The entry point of the desktop program: the backend, then the application.
#include "comp/startup.h"

#ifdef _WIN32

#include "backends/win32/win32_backend.h"

int main() {
  backends::win32::Win32Backend backend;
  return runApplication(backend);
}

#else

#include "backends/qt/qt_application.h"
#include "backends/qt/qt_backend.h"

int main() {
  const backends::qt::QtApplication qt;
  backends::qt::QtBackend backend;
  return runApplication(backend);
}

#endif

// The entry point of the desktop program: the backend, then the application.
#include "comp/startup.h"
#include "options/standard_options.h"
#include "platform/file_system.h"
#include "pru_help.h"

#ifdef _WIN32

#include "backends/win32/win32_backend.h"

int main(int argc, char** argv) {
  platform::ignoreFileSizeLimitSignal();
  if (const auto done = standard_options::answer(argc, argv, {"pru", kPruHelp})) return *done;
  backends::win32::Win32Backend backend;
  return runApplication(backend);
}

#else

#include "backends/qt/desktop_identity.h"
#include "backends/qt/qt_application.h"
#include "backends/qt/qt_backend.h"

int main(int argc, char** argv) {
  platform::ignoreFileSizeLimitSignal();
  // Answered before Qt starts, so that no window opens and no display is needed.
  if (const auto done = standard_options::answer(argc, argv, {"pru", kPruHelp})) return *done;
  const backends::qt::QtApplication qt;
  backends::qt::setDesktopIdentity(PRU_APP_ID, ":/icons");
  backends::qt::QtBackend backend;
  return runApplication(backend);
}

#endif

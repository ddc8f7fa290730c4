// The entry point of the desktop program: the backend, then the application.
#include "backends/qt/qt_application.h"
#include "backends/qt/qt_backend.h"
#include "comp/startup.h"

int main() {
  const backends::qt::QtApplication qt;
  backends::qt::QtBackend backend;
  return runApplication(backend);
}

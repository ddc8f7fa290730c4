// The process's QApplication for the desktop program, started without a command line.
#include "backends/qt/qt_application.h"

#include <string>

#include "backends/qt/platform_start.h"

namespace backends::qt {

QtApplication::QtApplication(std::string_view program) {
  // Without a display to open, the program says so and ends instead of aborting.
  const PlatformStartWatch watch{std::string(program)};
  application_ = std::make_unique<QApplication>(argc_, argv_.data());
  translations_ = std::make_unique<SystemTranslations>();
}

QtApplication::~QtApplication() {
  translations_.reset();
}

}  // namespace backends::qt

// The process's QApplication for the desktop program, started without a command line.
#include "backends/qt/qt_application.h"

namespace backends::qt {

QtApplication::QtApplication()
    : application_(std::make_unique<QApplication>(argc_, argv_.data())) {}

QtApplication::~QtApplication() = default;

}  // namespace backends::qt

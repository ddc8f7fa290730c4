// The process's QApplication for the desktop program, started without a command line.
#include "backends/qt/qt_application.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/qt/descriptor_room.h"
#include "backends/qt/platform_start.h"
#include "platform/exception.h"

namespace backends::qt {
namespace {

// What starting Qt opens: the display's connection and a descriptor for each of its first
// threads to be woken by, where GLib ends the program when a thread finds none.
constexpr int kDescriptorsToStart = 5;

// With too few descriptors left for that, one line on standard error and exit code 1, as
// without a display.
void endWithoutDescriptorsToStart(std::string_view program) {
  try {
    requireFreeDescriptors(kDescriptorsToStart);
  } catch (const platform::Exception& e) {
    const std::string line = std::string(program) + ": " + e.message() + '\n';
    std::fflush(nullptr);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
}

}  // namespace

QtApplication::QtApplication(std::string_view program) {
  endWithoutDescriptorsToStart(program);
  // Without a display to open, the program says so and ends instead of aborting.
  const PlatformStartWatch watch{std::string(program)};
  application_ = std::make_unique<QApplication>(argc_, argv_.data());
  translations_ = std::make_unique<SystemTranslations>();
}

QtApplication::~QtApplication() {
  translations_.reset();
}

}  // namespace backends::qt

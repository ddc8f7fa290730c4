// Starting Qt's platform from a terminal without a display: one line on standard error and exit
// code 1, in place of Qt's abort and its advice to reinstall the program.
#pragma once

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <string>
#include <string_view>
#include <vector>

namespace backends::qt {

// What the environment names for Qt to open: the X display (DISPLAY), the Wayland display
// (WAYLAND_DISPLAY) and the platform plugins to try (QT_QPA_PLATFORM), each empty when unset.
struct DisplayEnvironment {
  std::string display;
  std::string waylandDisplay;
  std::string platform;
};

DisplayEnvironment displayEnvironment();

// "PROGRAM: cannot open display" and what was tried: the displays named, or that none is,
// and the platform asked for if one is.
std::string cannotOpenDisplayLine(std::string_view program, const DisplayEnvironment& tried);

// Watches Qt's messages while the application object starts: they are held back, and given to
// the handler there was before once the watch ends (Qt started), in their order. A fatal one,
// which Qt sends when it can start no platform, ends the process at once with the line above on
// standard error and exit code 1: Qt would abort right after it, with nothing to undo. One
// watch at a time.
class PlatformStartWatch {
 public:
  explicit PlatformStartWatch(std::string program);
  ~PlatformStartWatch();
  PlatformStartWatch(const PlatformStartWatch&) = delete;
  PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

 private:
  struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
  };

  static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text);

  std::string program_;
  std::vector<HeldMessage> held_;
};

}  // namespace backends::qt

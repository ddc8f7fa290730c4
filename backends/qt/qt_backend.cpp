// The Qt 6 Widgets backend: the Linux desktop program's windows, dialogs and measures.
#include "backends/qt/qt_backend.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QThread>
#include <cmath>

#include "backends/qt/accessible_interfaces.h"
#include "backends/qt/color_dialog.h"
#include "backends/qt/file_dialog.h"
#include "backends/qt/font_dialog.h"
#include "backends/qt/fonts.h"
#include "backends/qt/lower_case.h"
#include "backends/qt/message_box.h"
#include "backends/qt/messages.h"
#include "backends/qt/system_colors.h"
#include "backends/qt/text_conversion.h"
#include "backends/qt/window_peer.h"
#include "platform/exception.h"

namespace backends::qt {
namespace {

constexpr int kDefaultPixelsPerInch = 96;
constexpr int kShowNormal = 1;

}  // namespace

QtBackend::QtBackend() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    throw platform::Exception(std::string(kNoQApplication));
  }
  QApplication::setQuitOnLastWindowClosed(false);
  installAccessibleInterfaces();
}

void QtBackend::setApplicationTitle(std::string_view title) {
  // The display name follows the name. Setting it as well would make Qt append it to every
  // window's title ("Pru - pru" for the main window), where its caption stands alone.
  QApplication::setApplicationName(toQString(title));
}

std::unique_ptr<platform::native::WindowPeer> QtBackend::createWindow(
    platform::native::WindowEvents& events) {
  return std::make_unique<QtWindowPeer>(events);
}

std::optional<std::string> QtBackend::runFileDialog(
    const platform::native::FileDialogRequest& request) {
  return qt::runFileDialog(request);
}

std::optional<platform::native::ColorDialogAnswer> QtBackend::runColorDialog(
    const platform::native::ColorDialogRequest& request) {
  return qt::runColorDialog(request);
}

std::optional<platform::native::FontDialogAnswer> QtBackend::runFontDialog(
    const platform::native::FontDialogRequest& request) {
  return qt::runFontDialog(request, screenPixelsPerInch());
}

void QtBackend::showErrorBox(std::string_view caption, std::string_view text) {
  runErrorBox(caption, text);
}

void QtBackend::showStartupFailureBox(std::string_view caption, std::string_view text) {
  runErrorBox(caption, text);
}

int QtBackend::screenPixelsPerInch() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kDefaultPixelsPerInch;
  return static_cast<int>(std::lround(screen->logicalDotsPerInch()));
}

int QtBackend::textHeight(const platform::native::FontSpec& font) const {
  // The height of "0" measured as a line of text: the font's cell, ascent plus descent, not
  // the outline of the glyph (13 pixels for DejaVu Sans at 11, where the outline has 8).
  return QFontMetrics(toQFont(font)).height();
}

platform::native::Rgb QtBackend::systemColor(int index) const {
  return qt::systemColor(QApplication::palette(), index);
}

std::string QtBackend::executablePath() const {
  return toFileSystemName(QCoreApplication::applicationFilePath());
}

std::string QtBackend::oemToAnsi(std::string text) const {
  return text;
}

std::string QtBackend::lowerCase(std::string text) const {
  return windows1252LowerCase(std::move(text));
}

int QtBackend::showRequest() const {
  return kShowNormal;
}

int QtBackend::runMessageLoop() {
  if (pendingExit_) {
    const int code = *pendingExit_;
    pendingExit_.reset();
    return code;
  }
  return QApplication::exec();
}

void QtBackend::quit(int exitCode) {
  if (QThread::currentThread()->loopLevel() > 0) {
    QCoreApplication::exit(exitCode);
  } else {
    pendingExit_ = exitCode;
  }
}

}  // namespace backends::qt

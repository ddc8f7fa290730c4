// Starting Qt's platform from a terminal without a display.
#include "backends/qt/platform_start.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "backends/qt/messages.h"

namespace backends::qt {
namespace {

constexpr std::string_view kPlatformVariable = "QT_QPA_PLATFORM=";

// The watch that Qt's messages go to while one exists, and the handler there was before it:
// Qt's handler is a plain function, which threads that Qt starts may call too.
std::mutex watchMutex;
PlatformStartWatch* activeWatch = nullptr;
// Stays set after the watch ends, because a late call to hold still passes its message on through
// it.
QtMessageHandler handlerBefore = nullptr;

std::string environmentValue(const char* name) {
  // A variable that is set but empty gives the same empty string as an unset one.
  return qEnvironmentVariable(name).toStdString();
}

}  // namespace

DisplayEnvironment displayEnvironment() {
  return {environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY"),
          environmentValue("QT_QPA_PLATFORM")};
}

// With displays ":0" and "wayland-0", program "pru" gives "pru: cannot open display :0 or
// wayland-0". With neither, and platform "xcb", the notes follow in brackets: "(DISPLAY and
// WAYLAND_DISPLAY are not set; QT_QPA_PLATFORM=xcb)".
std::string cannotOpenDisplayLine(std::string_view program, const DisplayEnvironment& tried) {
  std::string line(program);
  line += kCannotOpenDisplay;
  std::string names = tried.display;
  if (!tried.waylandDisplay.empty()) {
    if (!names.empty()) names += " or ";
    names += tried.waylandDisplay;
  }
  std::string notes;
  if (names.empty()) notes = kNoDisplayNamed;
  if (!tried.platform.empty()) {
    if (!notes.empty()) notes += "; ";
    notes += kPlatformVariable;
    notes += tried.platform;
  }
  if (!names.empty()) line += ' ' + names;
  if (!notes.empty()) line += " (" + notes + ')';
  return line;
}

PlatformStartWatch::PlatformStartWatch(std::string program) : program_(std::move(program)) {
  // Held across the installation, so a message from another thread waits in hold until
  // handlerBefore is set.
  const std::lock_guard lock(watchMutex);
  activeWatch = this;
  handlerBefore = qInstallMessageHandler(&PlatformStartWatch::hold);
}

PlatformStartWatch::~PlatformStartWatch() {
  std::vector<HeldMessage> held;
  {
    const std::lock_guard lock(watchMutex);
    qInstallMessageHandler(handlerBefore);
    activeWatch = nullptr;
    held.swap(held_);
  }
  // Replayed after the lock is released, so the earlier handler's output does not keep a thread
  // waiting in hold.
  for (const HeldMessage& m : held) {
    // A null array goes back as a null pointer, so a context field that was absent does not turn
    // into an empty string.
    const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                     m.function.isNull() ? nullptr : m.function.constData(),
                                     m.category.isNull() ? nullptr : m.category.constData());
    handlerBefore(m.type, context, m.text);
  }
}

void PlatformStartWatch::hold(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
  std::unique_lock lock(watchMutex);
  // A thread may have entered hold before the destructor restored the handler, then got the lock
  // only afterwards.
  if (activeWatch == nullptr) {
    // Sent while the watch was ending.
    lock.unlock();
    handlerBefore(type, context, text);
    return;
  }
  PlatformStartWatch& watch = *activeWatch;
  if (type == QtFatalMsg) {
    const std::string line = cannotOpenDisplayLine(watch.program_, displayEnvironment()) + '\n';
    // _Exit flushes no streams and runs no destructors, so pending output is written here first;
    // the messages held so far are dropped.
    std::fflush(nullptr);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  // The context only points at its strings, so they are copied to outlast this call.
  watch.held_.push_back({type, QByteArray(context.file), context.line, QByteArray(context.function),
                         QByteArray(context.category), text});
}

}  // namespace backends::qt

// Recording events: what a window peer and control peers report, in order, as short texts.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/native.h"

namespace win32_testing {

using Log = std::vector<std::string>;

// Left, top, width and height, so a window at 10,20 that is 300 wide and 200 high reads
// "10,20,300,200".
inline std::string describe(const platform::native::Bounds& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.width) +
         "," + std::to_string(b.height);
}

}  // namespace win32_testing

namespace platform::native {

// How a failing expectation shows bounds.
inline void PrintTo(const Bounds& b, std::ostream* out) {
  *out << win32_testing::describe(b);
}

}  // namespace platform::native

namespace win32_testing {

// Keeps a reference to the caller's log, which must outlive this object. Sharing one log with the
// control recorders keeps the order of events across all of them.
class RecordingWindowEvents : public platform::native::WindowEvents {
 public:
  explicit RecordingWindowEvents(Log& log) : log_(log) {}
  void onBoundsChanged(platform::native::Bounds outer) override {
    log_.push_back("bounds " + describe(outer));
  }
  void onStateChanged(platform::native::WindowState state) override {
    // The state is logged as its enum number, so reordering WindowState changes the expected
    // texts.
    log_.push_back("state " + std::to_string(static_cast<int>(state)));
  }
  void onActivated() override { log_.push_back("activated"); }
  void onCloseRequested() override { log_.push_back("close"); }

 private:
  Log& log_;
};

// Puts the control's name before each event, as in "memo edited", to tell controls apart in a
// shared log.
class RecordingControlEvents : public platform::native::ControlEvents {
 public:
  RecordingControlEvents(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void onClick() override {
    // Recorded before the action runs, so events that the action causes come after the click in
    // the log.
    log_.push_back(name_ + " click");
    // An empty function would throw when called, so a control without an action only records.
    if (onClick_) onClick_();
  }
  void onFocused() override { log_.push_back(name_ + " focused"); }
  void onTextEdited() override { log_.push_back(name_ + " edited"); }
  // What the click does besides being recorded.
  void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

 private:
  Log& log_;
  std::string name_;
  std::function<void()> onClick_;
};

}  // namespace win32_testing

// Events of the peers, recorded in order as text, so that a test can name all that happened.
#pragma once

#include <string>
#include <vector>

#include "platform/native.h"

namespace backends::qt::testing {

// Both recorders turn each callback into one string appended to a public log, so a test can
// compare order and count at once, and clear the log between steps.
class RecordingControlEvents : public platform::native::ControlEvents {
 public:
  void onClick() override { log.push_back("click"); }
  void onFocused() override { log.push_back("focused"); }
  void onTextEdited() override { log.push_back("edited"); }

  std::vector<std::string> log;
};

class RecordingWindowEvents : public platform::native::WindowEvents {
 public:
  void onBoundsChanged(platform::native::Bounds b) override {
    // Bounds of 8, 8, 137, 177 are logged as "bounds 8,8,137,177".
    log.push_back("bounds " + std::to_string(b.left) + "," + std::to_string(b.top) + "," +
                  std::to_string(b.width) + "," + std::to_string(b.height));
  }
  void onStateChanged(platform::native::WindowState state) override {
    // The state is logged as its enumerator's number, so reordering the enumeration changes the
    // text that tests must expect.
    log.push_back("state " + std::to_string(static_cast<int>(state)));
  }
  void onActivated() override { log.push_back("activated"); }
  void onCloseRequested() override { log.push_back("close"); }

  std::vector<std::string> log;
};

}  // namespace backends::qt::testing

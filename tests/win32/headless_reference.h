// HeadlessReference: the program on the headless backend, driven through the same steps as
// the Windows program, so that the Windows program's files can be compared with its files.
#pragma once

#include <memory>
#include <string>

#include "backends/headless/headless_backend.h"
#include "comp/pru.h"
#include "platform/application.h"
#include "platform/button.h"
#include "tests/win32/win_temp_folder.h"

namespace win32_testing {

class HeadlessReference {
 public:
  HeadlessReference() : window_(createPru()) { window_->SetVisible(true); }

  TPru& window() const { return *window_; }
  // The headless backend, to queue the answers of the colour and font dialogs.
  backends::headless::HeadlessBackend& backend() { return backend_; }
  void click(const platform::TButton& button) {
    dynamic_cast<backends::headless::HeadlessButtonPeer&>(*button.Peer()).userClick();
  }

  // Clicks the button and confirms the file dialog that it opens with the name; the bytes of
  // the file afterwards.
  std::string saveWith(const platform::TButton& button, const std::string& name) {
    clickWithFile(button, name);
    return readBytes(folder_ / name);
  }
  void clickWithFile(const platform::TButton& button, const std::string& name) {
    backend_.queueFileName(folder_ / name);
    click(button);
  }

 private:
  backends::headless::HeadlessBackend backend_;
  platform::TApplication application_{backend_};
  std::unique_ptr<TPru> window_;
  WinTempFolder folder_;
};

}  // namespace win32_testing

// QtScriptDriver: runs a script's program on the Qt backend with real widgets, and plays its
// user there: clicks go to the real buttons, typing to the real editor, the window is moved
// as the system moves it, and each dialog and message box that opens is the real one, found
// in front once it shows and answered through its own fields and buttons from one queue of
// answers (cancelled when none is queued).
//
// What opens is observed where the program asks the backend for it; what the script prints
// of it writes names under the folder it runs in relative to that folder (see
// RunFolderNames), as the real dialogs return full paths.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "backends/qt/qt_backend.h"
#include "tools/pru-script-qt/run_folder_names.h"
#include "tools/pru-script-qt/task_pump.h"
#include "tools/pru-script/forwarding_backend.h"
#include "tools/pru-script/script_driver.h"

namespace pru_script {

class QtScriptDriver : public ScriptDriver {
 public:
  // Needs the process's QApplication. Names under the folder are printed relative to it.
  explicit QtScriptDriver(std::string runFolder);

  platform::native::Backend& backend() override { return observing_; }
  void setShowRequest(int request) override { showRequest_ = request; }
  void post(std::function<void()> task) override { tasks_.post(std::move(task)); }
  void setObserver(ScriptObserver& observer) override { observer_ = &observer; }
  void queueAnswer(const DialogAnswer& answer) override { answers_.push_back(answer); }

  bool click(const platform::TButton& button) override;
  bool focus(const platform::TWinControl& control) override;
  bool type(const platform::TMemo& memo, std::string_view text) override;
  bool moveWindow(const platform::TCustomForm& window, platform::native::Bounds outer) override;
  void close(const platform::TCustomForm& window) override;

  // What went wrong outside any step: a dialog or message box that the program opened and
  // that never stood in front to be answered.
  const std::optional<std::string>& fault() const { return fault_; }

 private:
  // Tells the observer of each dialog and message box and has the real one answered while
  // the Qt backend runs it.
  class ObservingBackend : public ForwardingBackend {
   public:
    explicit ObservingBackend(QtScriptDriver& driver)
        : ForwardingBackend(driver.qt_), driver_(driver) {}

    std::optional<std::string> runFileDialog(
        const platform::native::FileDialogRequest& request) override;
    std::optional<platform::native::ColorDialogAnswer> runColorDialog(
        const platform::native::ColorDialogRequest& request) override;
    std::optional<platform::native::FontDialogAnswer> runFontDialog(
        const platform::native::FontDialogRequest& request) override;
    void showErrorBox(std::string_view caption, std::string_view text) override;
    void showStartupFailureBox(std::string_view caption, std::string_view text) override;
    int showRequest() const override { return driver_.showRequest_; }

   private:
    // Shows the real box: its caption and text are told as the user reads them, then OK is
    // pressed.
    void runMessageBox(const std::function<void()>& show);

    QtScriptDriver& driver_;
  };

  // The next answer, or a cancel when none is queued.
  DialogAnswer takeAnswer();
  // The dialog of this kind would not take the answer and was cancelled.
  void unfit(std::string_view dialogKind);
  void dialogMissing(std::string_view dialogKind);

  backends::qt::QtBackend qt_;
  ObservingBackend observing_{*this};
  TaskPump tasks_;
  RunFolderNames runFolder_;
  std::deque<DialogAnswer> answers_;
  ScriptObserver* observer_ = nullptr;
  int showRequest_ = 1;
  std::optional<std::string> fault_;
};

}  // namespace pru_script

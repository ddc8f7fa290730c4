// HeadlessScriptDriver: runs a script's program on the headless backend, acting through the
// headless peers' user...() calls and answering each dialog from one queue of answers.
#pragma once

#include <deque>
#include <string>

#include "backends/headless/headless_backend.h"
#include "tools/pru-script/forwarding_backend.h"
#include "tools/pru-script/script_driver.h"

namespace pru_script {

class HeadlessScriptDriver : public ScriptDriver {
 public:
  // The executable path from which the program computes its title.
  explicit HeadlessScriptDriver(std::string executablePath);

  platform::native::Backend& backend() override { return answering_; }
  void setShowRequest(int request) override { headless_.setShowRequest(request); }
  void post(std::function<void()> task) override { headless_.post(std::move(task)); }
  void setObserver(ScriptObserver& observer) override { observer_ = &observer; }
  void queueAnswer(const DialogAnswer& answer) override { answers_.push_back(answer); }

  bool click(const platform::TButton& button) override;
  bool focus(const platform::TWinControl& control) override;
  bool type(const platform::TMemo& memo, std::string_view text) override;
  bool moveWindow(const platform::TCustomForm& window, platform::native::Bounds outer) override;
  void close(const platform::TCustomForm& window) override;

 private:
  // Tells the observer of each dialog and message box, and hands each dialog the next
  // queued answer when it fits the dialog; the headless backend then runs it.
  class AnsweringBackend : public ForwardingBackend {
   public:
    explicit AnsweringBackend(HeadlessScriptDriver& driver)
        : ForwardingBackend(driver.headless_), driver_(driver) {}

    std::optional<std::string> runFileDialog(
        const platform::native::FileDialogRequest& request) override;
    std::optional<platform::native::ColorDialogAnswer> runColorDialog(
        const platform::native::ColorDialogRequest& request) override;
    std::optional<platform::native::FontDialogAnswer> runFontDialog(
        const platform::native::FontDialogRequest& request) override;
    void showErrorBox(std::string_view caption, std::string_view text) override;
    void showStartupFailureBox(std::string_view caption, std::string_view text) override;

   private:
    HeadlessScriptDriver& driver_;
  };

  // The next answer, or a cancel when none is queued.
  DialogAnswer takeAnswer();

  backends::headless::HeadlessBackend headless_;
  AnsweringBackend answering_{*this};
  std::deque<DialogAnswer> answers_;
  ScriptObserver* observer_ = nullptr;
};

}  // namespace pru_script

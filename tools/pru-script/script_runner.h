// ScriptRunner: plays a script's steps as the user of the program, through a driver, and
// prints what the program shows and what the script asks to see.
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "tools/pru-script/script_driver.h"
#include "tools/pru-script/script_error.h"
#include "tools/pru-script/script_steps.h"

namespace pru_script {

class ScriptRunner : private ScriptObserver {
 public:
  ScriptRunner(ScriptDriver& driver, std::ostream& out);

  // Starts the program on the driver's backend, carries out the steps in its message loop,
  // each as one task, then closes the main window. Returns the program's exit code; after the
  // program has ended, EScriptError for the first step that could not be carried out (the
  // steps after it are skipped).
  int run(const std::vector<Step>& steps);

 private:
  void perform(const Step& step);
  void perform(const ClickStep& step);
  void perform(const AnswerStep& step, int line);
  void perform(const TextStep& step);
  void perform(const BoundsStep& step);
  void perform(const FocusStep& step);
  void perform(const DumpStep& step);
  void perform(const PrintStep& step);
  void perform(const FileStep& step);
  // The text with every CR LF made LF.
  void printLines(std::string_view text);

  // The main window (by its current name or "Pru") or one of its components by name.
  platform::TComponent& component(std::string_view name) const;

  void fileDialogOpened(const platform::native::FileDialogRequest& request) override;
  void colorDialogOpened(const platform::native::ColorDialogRequest& request) override;
  void fontDialogOpened(const platform::native::FontDialogRequest& request) override;
  void messageShown(std::string_view caption, std::string_view text) override;
  void answerUnfit(std::string_view dialogKind) override;
  // A dialog opened: it takes the next queued answer, if any.
  void takeAnswerLine();

  ScriptDriver& driver_;
  std::ostream& out_;
  std::optional<EScriptError> fault_;
  // The lines of the answers queued and not yet taken, and of the one taken last.
  std::deque<int> answerLines_;
  int takenAnswerLine_ = 0;
};

}  // namespace pru_script

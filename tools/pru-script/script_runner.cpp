// ScriptRunner: the steps as tasks of the program's message loop, the names of the window's
// components, and the lines printed for dialogs, message boxes, dump and print.
#include "tools/pru-script/script_runner.h"

#include <new>
#include <string>

#include <pru/proptext/code_page.h>
#include "comp/pru.h"
#include "comp/startup.h"
#include "funciones/funciones.h"
#include "platform/exception.h"
#include "platform/file_system.h"
#include "tools/pru-script/messages.h"
#include "tools/pru-script/output_lines.h"
#include "tools/pru-script/property_printer.h"

namespace pru_script {
namespace {

// Plays parsed steps against the running program. run posts one task for each step and a last one
// that closes the window, then enters the message loop; each task goes through perform, which
// picks the overload for the step's type. Failures are kept in fault_, which makes later tasks do
// nothing, and run throws it once the loop has ended. The driver's callbacks print dialogs and
// messages as they happen, and match each dialog to the script line of its answer through
// answerLines_.
constexpr std::string_view kWindowName = "Pru";

// Only A to Z are folded to lower case, by adding 32; other bytes must match exactly, whatever the
// locale.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Looked up anew by each step, because the window does not exist until the program has started and
// may be gone before a later step.
TPru& mainWindow() {
  if (Pru == nullptr) throw EScriptError(std::string(kNoWindow));
  return *Pru;
}

// Joins several lambdas into one visitor whose call operators overload each other.
template <typename... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// A step that the program's failure stopped: its class and message.
EScriptError failedStep(const platform::Exception& e, int line) {
  return EScriptError(e.className() + ": " + e.message(), line);
}

}  // namespace

ScriptRunner::ScriptRunner(ScriptDriver& driver, std::ostream& out) : driver_(driver), out_(out) {}

int ScriptRunner::run(const std::vector<Step>& steps) {
  driver_.setObserver(*this);
  for (const Step& step : steps) {
    // The task holds a reference into steps, so the vector must stay unchanged until the loop has
    // ended. fault_ is tested when the task runs, not when it is posted.
    driver_.post([this, &step] {
      if (!fault_) perform(step);
    });
  }
  // Posted after the steps and not subject to fault_, so the window is also closed after a failed
  // step.
  driver_.post([this] {
    if (Pru != nullptr) driver_.close(*Pru);
  });
  const int exitCode = runApplication(driver_.backend());
  out_.flush();
  // Thrown after the flush, so the output printed before the failure is written out first.
  if (fault_) throw *fault_;
  return exitCode;
}

// Failures are stored here instead of being thrown through the program's message loop.
void ScriptRunner::perform(const Step& step) {
  try {
    // An answer also needs its line, since a mismatch shows up later, when a dialog opens. The
    // generic lambda takes the other step types.
    std::visit(Overloaded{[&](const AnswerStep& answer) { perform(answer, step.line); },
                          [&](const auto& action) { perform(action); }},
               step.action);
  } catch (const EScriptError& e) {
    fault_ = e.atLine(step.line);
  } catch (const platform::Exception& e) {
    fault_ = failedStep(e, step.line);
  } catch (const std::bad_alloc&) {
    fault_ = failedStep(platform::EOutOfMemory(), step.line);
  }
}

platform::TComponent& ScriptRunner::component(std::string_view name) const {
  TPru& window = mainWindow();
  if (sameName(name, kWindowName) || sameName(name, window.Name())) return window;
  platform::TComponent* found = window.FindComponent(name);
  if (found == nullptr) throw EScriptError(std::string(kNoComponent) + std::string(name));
  return *found;
}

void ScriptRunner::perform(const ClickStep& step) {
  auto* button = dynamic_cast<platform::TButton*>(&component(step.name));
  if (button == nullptr) throw EScriptError(step.name + std::string(kNotAButton));
  if (!driver_.click(*button)) throw EScriptError(step.name + std::string(kNoClick));
}

void ScriptRunner::perform(const AnswerStep& step, int line) {
  // Kept in step with the driver's queue: one line is added for each answer queued, and
  // takeAnswerLine removes one for each dialog opened.
  answerLines_.push_back(line);
  driver_.queueAnswer(step.answer);
}

void ScriptRunner::perform(const TextStep& step) {
  std::string text;
  for (const std::string& line : step.lines) {
    // Comparing addresses finds the first line, so CR LF goes between lines and not after the
    // last. Lines a and b give a, CR LF, b.
    if (&line != &step.lines.front()) text += "\r\n";
    text += pru::proptext::utf8ToAnsi(line);
  }
  TPru& window = mainWindow();
  if (window.Memo1 == nullptr || !driver_.type(*window.Memo1, text)) {
    throw EScriptError(std::string(kNoTyping));
  }
}

void ScriptRunner::perform(const BoundsStep& step) {
  if (!driver_.moveWindow(mainWindow(), {step.left, step.top, step.width, step.height})) {
    throw EScriptError(std::string(kNotMoved));
  }
}

void ScriptRunner::perform(const FocusStep& step) {
  platform::TComponent& target = component(step.name);
  auto* control = dynamic_cast<platform::TWinControl*>(&target);
  // The main window is refused here, although component finds it by name.
  if (control == nullptr || control == &mainWindow()) {
    throw EScriptError(step.name + std::string(kNotAControl));
  }
  if (!driver_.focus(*control)) throw EScriptError(step.name + std::string(kNoFocus));
}

void ScriptRunner::printLines(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a CR only when an LF follows; a lone CR is printed as it is.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out_ << text[i];
  }
}

void ScriptRunner::perform(const DumpStep& step) {
  printLines(funciones::ComponenteATexto(component(step.name)));
}

void ScriptRunner::perform(const FileStep& step) {
  // As the program reads a file: a pipe is refused rather than waited on, and an endless
  // device read only so far.
  const std::string bytes = platform::readWholeFile(step.path);
  printLines(bytes);
  // A file that does not end in a line break still ends its last line here.
  if (!bytes.empty() && bytes.back() != '\n') out_ << '\n';
}

void ScriptRunner::perform(const PrintStep& step) {
  out_ << printedValue(component(step.name), step.path, mainWindow()) << '\n';
}

void ScriptRunner::takeAnswerLine() {
  // Stays 0 when no answer is queued, so an earlier answer's line is not kept for this dialog.
  takenAnswerLine_ = 0;
  if (!answerLines_.empty()) {
    takenAnswerLine_ = answerLines_.front();
    answerLines_.pop_front();
  }
}

void ScriptRunner::fileDialogOpened(const platform::native::FileDialogRequest& request) {
  takeAnswerLine();
  out_ << fileDialogLine(request) << '\n';
}

void ScriptRunner::colorDialogOpened(const platform::native::ColorDialogRequest& request) {
  takeAnswerLine();
  out_ << colorDialogLine(request) << '\n';
}

void ScriptRunner::fontDialogOpened(const platform::native::FontDialogRequest& request) {
  takeAnswerLine();
  // The request holds the colour as RGB only; the dialog's font holds it as it is written.
  const platform::TColor color = Pru != nullptr && Pru->FontDialog1 != nullptr
                                     ? Pru->FontDialog1->Font().Color()
                                     : platform::clWindowText;
  out_ << fontDialogLine(request, color) << '\n';
}

void ScriptRunner::messageShown(std::string_view caption, std::string_view text) {
  out_ << messageLine(caption, text) << '\n';
}

void ScriptRunner::answerUnfit(std::string_view dialogKind) {
  // An earlier fault is kept, so run reports the first one. The line is that of the answer taken
  // by the dialog opened last, not of the step that opened it.
  if (!fault_) {
    fault_ = EScriptError(
        std::string(kUnfitAnswer) + std::string(dialogKind) + std::string(kUnfitAnswerEnd),
        takenAnswerLine_);
  }
}

}  // namespace pru_script

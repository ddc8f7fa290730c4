// ScriptDriver: what a pru-script runner needs of a backend to play the user of the program:
// acting on the live window's controls as a user would, answering the dialogs, and telling
// what the program shows. Each backend that runs scripts implements it.
#pragma once

#include <functional>
#include <string_view>

#include "platform/button.h"
#include "platform/custom_form.h"
#include "platform/memo.h"
#include "platform/native.h"
#include "tools/pru-script/script_steps.h"

namespace pru_script {

// What the program shows while a script runs, as it opens.
class ScriptObserver {
 public:
  virtual ~ScriptObserver() = default;
  virtual void fileDialogOpened(const platform::native::FileDialogRequest& request) = 0;
  virtual void colorDialogOpened(const platform::native::ColorDialogRequest& request) = 0;
  virtual void fontDialogOpened(const platform::native::FontDialogRequest& request) = 0;
  // An error box, or the box of a failure at start-up.
  virtual void messageShown(std::string_view caption, std::string_view text) = 0;
  // The dialog that opened last (its ...Opened came first) does not fit the queued answer
  // that it took; it is cancelled.
  virtual void answerUnfit(std::string_view dialogKind) = 0;
};

class ScriptDriver {
 public:
  virtual ~ScriptDriver() = default;

  // The backend that the program runs on.
  virtual platform::native::Backend& backend() = 0;
  // The show request of the start-up information (1 normal, 3 maximised, 7 minimised).
  virtual void setShowRequest(int request) = 0;
  // Runs the task in the program's message loop once it runs, after the tasks posted before.
  virtual void post(std::function<void()> task) = 0;
  virtual void setObserver(ScriptObserver& observer) = 0;

  // The answer of the next dialog that opens, after those queued before; a dialog that opens
  // with no answer queued is cancelled.
  virtual void queueAnswer(const DialogAnswer& answer) = 0;

  // The user's actions. Each returns false, having done nothing, when the control cannot
  // take it (hidden or disabled; a read-only memo for typing).
  // Moves the focus to the button, then clicks it.
  virtual bool click(const platform::TButton& button) = 0;
  virtual bool focus(const platform::TWinControl& control) = 0;
  // Replaces the memo's whole text (single-byte, lines joined by CR LF).
  virtual bool type(const platform::TMemo& memo, std::string_view text) = 0;
  // Moves and resizes the window's frame.
  virtual bool moveWindow(const platform::TCustomForm& window, platform::native::Bounds outer) = 0;
  // Closes the window by the system's means.
  virtual void close(const platform::TCustomForm& window) = 0;
};

}  // namespace pru_script

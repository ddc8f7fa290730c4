// TApplication: the one application object of the process: its title, its forms, the
// message loop and the default display of the failures that leave a command.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/native.h"

namespace platform {

class TComponent;

class TApplication {
 public:
  // Becomes the process's application object for its lifetime; computes the title.
  explicit TApplication(native::Backend& backend);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  native::Backend& backend() const { return backend_; }

  const std::string& Title() const { return title_; }

  // The top-level forms and data modules of the application, in order of creation; the
  // first form is the main window. Forms register themselves while they exist.
  const std::vector<TComponent*>& Forms() const { return forms_; }
  TComponent* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
  void addForm(TComponent& form);
  void removeForm(TComponent& form);

  // Runs one piece of event handling; a failure that leaves it is shown by HandleException
  // and the application goes on.
  template <typename F>
  void deliver(F&& handler) {
    try {
      handler();
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
  // The default exception display: EAbort shows nothing; any other failure shows its
  // message, with a full stop added after a last character above '.', in the error box.
  void HandleException(const std::exception& e);

  // Shows the main window as the start-up request says (3 maximised, 7 minimised, any other
  // value normal at its designed place) and runs the message loop until the main window is
  // closed; returns the exit code. A failure that gets past the loop itself leaves Run.
  int Run();
  // Tells the message loop to end with exit code 0.
  void Terminate();

 private:
  native::Backend& backend_;
  std::string title_;
  std::vector<TComponent*> forms_;
};

// The process's application object, or nullptr when none exists.
TApplication* Application();

// The message text with a full stop added when its last character's code is above 46.
std::string withFullStop(std::string message);

// The show requests of the process's start-up information that open the main window in
// another state than normal.
inline constexpr int kShowMaximized = 3;    // SW_SHOWMAXIMIZED
inline constexpr int kShowMinNoActive = 7;  // SW_SHOWMINNOACTIVE

// The executable's file name: its full path as the system reports it (at most 255
// characters), less everything up to the last path separator ('\\' on Windows, '/' elsewhere).
std::string executableFileName(const native::Backend& backend);

// The title of an executable from its full path: the path passed from the OEM to the ANSI
// character set, its file name up to its first full stop, every character after the first
// lower-cased.
std::string titleFromExecutablePath(const native::Backend& backend);

}  // namespace platform

// PruProcess: the program started as a user would start it, and what another program can see
// of it and do to it: its windows, the focus, its dialogs and message boxes, its exit.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace win32_testing {

// A Windows path for the program's path as the build gives it: under Wine a Linux path names
// a file on drive Z.
std::string windowsPath(const std::string& path);

// The text of a window of any process.
std::string textOf(HWND window);
std::string classOf(HWND window);
RECT screenRect(HWND window);

class PruProcess {
 public:
  // Starts the executable in the folder, with the show request when one is given, and waits
  // until its main window exists.
  explicit PruProcess(const std::string& executable, std::optional<WORD> showRequest = {});
  PruProcess(const PruProcess&) = delete;
  PruProcess& operator=(const PruProcess&) = delete;
  // Ends the process if it still runs.
  ~PruProcess();

  HANDLE processHandle() const { return process_.hProcess; }
  HWND applicationWindow() const { return application_; }
  HWND mainWindow() const { return main_; }
  // The button of the main window with the caption, or nullptr.
  HWND button(const std::string& caption) const;
  // The control that has the focus in the program, or nullptr.
  HWND focus() const;

  // Clicks the button as the mouse would (the focus moves to it).
  void click(HWND button) const;
  void clickButton(const std::string& caption) const { click(button(caption)); }

  // The dialog or message box that the program shows next (a visible top-level window of
  // class "#32770"); nullptr when none shows in time.
  HWND waitForDialog() const;
  // Waits until no dialog is shown any more and the command that showed it has ended (or
  // shows something else).
  bool waitUntilNoDialog() const;
  // Waits until the control has the focus and the program has finished moving it there.
  bool waitForFocus(HWND control) const;

  // Closes the main window with WM_CLOSE and waits for the end: the exit code, or nothing
  // when the process does not end in time.
  std::optional<DWORD> closeAndWait();

 private:
  std::vector<HWND> windowsOfClass(const char* className) const;
  // Returns once the program handles messages again: a message sent to its window is
  // handled only between commands or inside a dialog's message loop.
  void settle() const;

  PROCESS_INFORMATION process_{};
  HWND application_ = nullptr;
  HWND main_ = nullptr;
};

// The file dialogs: the name field (the combo box cmb13, or the edit edt1) and its OK button.
// Answering a dialog returns once it has gone.
std::string fileNameOf(HWND dialog);
void confirmFileName(HWND dialog, const std::string& name);
// Any dialog or message box: its OK or Cancel button.
void pressOk(HWND dialog);
void pressCancel(HWND dialog);
// The text that a message box shows.
std::string messageOf(HWND box);

}  // namespace win32_testing

// PruProcess: starting the program, finding its windows and acting on them from outside.
#include "tests/win32/pru_process.h"

#include <dlgs.h>

#include <algorithm>
#include <stdexcept>

namespace win32_testing {
namespace {

// Generous: the first dialogs in a new Wine prefix build its caches, on a busy machine.
constexpr DWORD kPatience = 30000;  // milliseconds
// Milliseconds between two tries of waitFor.
constexpr DWORD kPoll = 20;
// The control of a message box that holds its text.
constexpr int kMessageBoxText = 0xFFFF;

// Calls found until its result converts to true and returns that result. When the time is up it
// returns an empty value of the same type, nullptr for a window or false for a condition, so
// callers must check for it. The first try comes before any sleep, so a condition that already
// holds costs no delay.
template <typename Found>
auto waitFor(Found found) -> decltype(found()) {
  const ULONGLONG until = GetTickCount64() + kPatience;
  for (;;) {
    if (auto result = found()) return result;
    if (GetTickCount64() > until) return {};
    Sleep(kPoll);
  }
}

// What windowsOfClass looks for, and the list that collect fills, passed through the LPARAM of
// EnumWindows.
struct Search {
  DWORD process;
  const char* className;
  std::vector<HWND> found;
};

// Returns TRUE even after a match, so the enumeration goes on and gathers every matching window.
BOOL CALLBACK collect(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<Search*>(search);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == s->process && classOf(window) == s->className) s->found.push_back(window);
  return TRUE;
}

struct ButtonSearch {
  std::string caption;
  HWND found = nullptr;
};

// FALSE ends the enumeration at the first button with the caption. The class name is compared with
// case, hence the two spellings.
BOOL CALLBACK findButton(HWND control, LPARAM search) {
  auto* s = reinterpret_cast<ButtonSearch*>(search);
  if (classOf(control) == "Button" || classOf(control) == "BUTTON") {
    if (textOf(control) == s->caption) {
      s->found = control;
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

// "/tmp/pru.exe" becomes "Z:\tmp\pru.exe". An empty path, or one that does not start with a slash,
// comes back unchanged.
std::string windowsPath(const std::string& path) {
  if (path.empty() || path.front() != '/') return path;
  std::string windows = "Z:" + path;
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

// Sends WM_GETTEXT itself because GetWindowText does not fetch the text of a control in another
// process.
std::string textOf(HWND window) {
  char text[1024] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, kPatience, &length);
  // The reported length is capped at 1023, so the string stays inside the buffer.
  return std::string(text, std::min<std::size_t>(length, sizeof text - 1));
}

std::string classOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

RECT screenRect(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return area;
}

PruProcess::PruProcess(const std::string& executable, std::optional<WORD> showRequest) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (showRequest) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = *showRequest;
  }
  // The quotes keep a path with spaces together as the program's first argument.
  std::string commandLine = "\"" + executable + "\"";
  if (!CreateProcessA(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process_)) {
    throw std::runtime_error("cannot start " + executable);
  }
  WaitForInputIdle(process_.hProcess, kPatience);
  main_ = waitFor([&]() -> HWND {
    const auto windows = windowsOfClass("TPru");
    return windows.empty() ? nullptr : windows.front();
  });
  // Looked up once, without polling: the application window has to exist by the time a TPru window
  // does.
  const auto applications = windowsOfClass("TApplication");
  application_ = applications.empty() ? nullptr : applications.front();
  if (main_ == nullptr || application_ == nullptr) {
    throw std::runtime_error("the program shows no window: " + executable);
  }
  // The window exists before it is shown as the show request says: wait for that, and for the
  // program to handle messages.
  waitFor([&] { return IsWindowVisible(main_) || IsIconic(application_); });
  settle();
}

// TerminateProcess only starts the end of the process, so a second wait follows before the handles
// are closed.
PruProcess::~PruProcess() {
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, kPatience);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

// EnumWindows visits the top-level windows of all processes, and the process id narrows them to
// this program's.
std::vector<HWND> PruProcess::windowsOfClass(const char* className) const {
  Search search{process_.dwProcessId, className, {}};
  EnumWindows(&collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND PruProcess::button(const std::string& caption) const {
  ButtonSearch search{caption};
  EnumChildWindows(main_, &findButton, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// GetFocus would see only the calling thread's focus, so this asks about the program's first
// thread. cbSize must be set or the call fails.
HWND PruProcess::focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(process_.dwThreadId, &info)) return nullptr;
  return info.hwndFocus;
}

void PruProcess::click(HWND button) const {
  // Posted: the click runs a modal dialog, which this program must be free to answer.
  PostMessageA(button, BM_CLICK, 0, 0);
}

void PruProcess::settle() const {
  DWORD_PTR ignored = 0;
  // WM_NULL does nothing in the window. Only its return matters, as it shows that the program's
  // thread took a message.
  SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, kPatience, &ignored);
}

HWND PruProcess::waitForDialog() const {
  return waitFor([&]() -> HWND {
    for (HWND dialog : windowsOfClass("#32770")) {
      if (IsWindowVisible(dialog)) return dialog;
    }
    return nullptr;
  });
}

bool PruProcess::waitUntilNoDialog() const {
  // An empty list also counts as gone, since none_of is true for it.
  const bool gone = waitFor([&] {
    const auto dialogs = windowsOfClass("#32770");
    return std::none_of(dialogs.begin(), dialogs.end(), IsWindowVisible);
  });
  // The dialog can vanish before the command that showed it has finished, for example before a
  // file is written.
  settle();
  return gone;
}

bool PruProcess::waitForFocus(HWND control) const {
  const bool arrived = waitFor([&] { return focus() == control; });
  settle();
  return arrived;
}

// A timeout gives nullopt and leaves the process running, for the destructor to end.
std::optional<DWORD> PruProcess::closeAndWait() {
  PostMessageA(main_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, kPatience) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

namespace {

HWND fileNameField(HWND dialog) {
  HWND field = GetDlgItem(dialog, cmb13);
  return field != nullptr ? field : GetDlgItem(dialog, edt1);
}

}  // namespace

std::string fileNameOf(HWND dialog) {
  return textOf(fileNameField(dialog));
}

void confirmFileName(HWND dialog, const std::string& name) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(fileNameField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()),
                      SMTO_ABORTIFHUNG, kPatience, &ignored);
  pressOk(dialog);
}

namespace {

// Posted, because the button's command may open another modal box before it returns. A hidden
// dialog counts as closed just like a destroyed one. When the time runs out this returns without
// telling the caller.
void pressAndWait(HWND dialog, int button) {
  PostMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
  waitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

}  // namespace

void pressOk(HWND dialog) {
  pressAndWait(dialog, IDOK);
}

void pressCancel(HWND dialog) {
  pressAndWait(dialog, IDCANCEL);
}

std::string messageOf(HWND box) {
  return textOf(GetDlgItem(box, kMessageBoxText));
}

}  // namespace win32_testing

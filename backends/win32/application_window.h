// ApplicationWindow: the application's hidden window of class "TApplication". Its text is the
// title; it owns the main window and carries the task-bar button, so the task bar shows the
// title and the icon. While the main window is minimised, the main window is hidden and this
// window stands minimised in the task bar in its place.
#pragma once

#include <windows.h>

#include <string_view>

#include "backends/win32/handles.h"
#include "backends/win32/pending_failure.h"
#include "backends/win32/window_class.h"

namespace backends::win32 {

// What the hidden window passes on to the main window.
class ApplicationWindowClient {
 public:
  virtual ~ApplicationWindowClient() = default;
  // The user restored the application from the task bar.
  virtual void applicationRestored() = 0;
  // The application was activated (from the task bar, say): the main window takes over.
  virtual void applicationActivated() = 0;
  // The user closed the application from the task bar.
  virtual void applicationCloseRequested() = 0;
};

class ApplicationWindow {
 public:
  static constexpr const char* kClassName = "TApplication";

  explicit ApplicationWindow(PendingFailure& failures);
  ApplicationWindow(const ApplicationWindow&) = delete;
  ApplicationWindow& operator=(const ApplicationWindow&) = delete;
  ~ApplicationWindow();

  HWND handle() const { return window_.get(); }
  void setTitle(std::string_view title);
  ApplicationWindowClient* client() const { return client_; }
  void setClient(ApplicationWindowClient* client) { client_ = client; }

  // Shows the task-bar button (the window itself has no size).
  void showButton();
  // Stands minimised in the task bar, without taking the activation.
  void minimize();
  bool minimized() const;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  PendingFailure& failures_;
  WindowClass class_;
  WindowHandle window_;
  ApplicationWindowClient* client_ = nullptr;
  bool minimizing_ = false;
};

}  // namespace backends::win32

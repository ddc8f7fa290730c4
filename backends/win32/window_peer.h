// Win32WindowPeer: the main window, of class "TPru", owned by the application's hidden window;
// it holds the controls and reports what the user and the system do to it.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "backends/win32/application_window.h"
#include "backends/win32/handles.h"
#include "backends/win32/pending_failure.h"
#include "platform/native.h"

namespace backends::win32 {

class ChildControl;

class Win32WindowPeer : public platform::native::WindowPeer, private ApplicationWindowClient {
 public:
  // The first control's id; ids below it (IDOK, IDCANCEL, ...) come from the dialog manager.
  static constexpr int kFirstControlId = 100;

  Win32WindowPeer(const char* className, ApplicationWindow& application, PendingFailure& failures,
                  platform::native::WindowEvents& events);
  ~Win32WindowPeer() override;
  Win32WindowPeer(const Win32WindowPeer&) = delete;
  Win32WindowPeer& operator=(const Win32WindowPeer&) = delete;

  HWND handle() const { return window_.get(); }
  PendingFailure& failures() const { return failures_; }

  // The window procedure of the windows of this class.
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void setBounds(platform::native::Bounds outer) override;
  platform::native::Bounds bounds() const override;
  platform::native::FrameExtents frameExtents() const override;
  void setCaption(std::string_view caption) override;
  void setColor(platform::native::Rgb color) override;
  void setVisible(bool visible) override;
  void setEnabled(bool enabled) override;
  void setWindowState(platform::native::WindowState state) override;
  void setTabOrder(const std::vector<platform::native::ControlPeer*>& controls) override;
  std::unique_ptr<platform::native::ButtonPeer> createButton(
      platform::native::ControlEvents& events) override;
  std::unique_ptr<platform::native::MemoPeer> createMemo(
      platform::native::ControlEvents& events) override;

  // For the controls on the window.
  int nextControlId() { return nextControlId_++; }
  void addChild(ChildControl& child) { children_.push_back(&child); }
  void removeChild(ChildControl& child);
  // Tells every control where the focus went: a control of this window, or none (nullptr).
  void focusMoved(HWND focus);

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  ChildControl* childOf(HWND control) const;
  void activated(WPARAM wParam);
  void sized(WPARAM kind);
  void reportBounds();
  void reportState(platform::native::WindowState state);
  // Shows the window in its state, or hides it; minimised, the hidden window stands in the
  // task bar in its place.
  void showAsState();
  void minimizeToTaskBar();

  void applicationRestored() override;
  void applicationActivated() override;
  void applicationCloseRequested() override;

  ApplicationWindow& application_;
  PendingFailure& failures_;
  platform::native::WindowEvents& events_;
  WindowHandle window_;
  BrushHandle brush_;
  std::vector<ChildControl*> children_;
  int nextControlId_ = kFirstControlId;
  bool visible_ = false;
  // The state the window is in, the one it returns to from the task bar, and the state and
  // bounds that the live object knows of.
  platform::native::WindowState state_ = platform::native::WindowState::Normal;
  platform::native::WindowState restoreState_ = platform::native::WindowState::Normal;
  platform::native::WindowState reportedState_ = platform::native::WindowState::Normal;
  platform::native::Bounds reported_;
  bool placing_ = false;  // while setBounds moves the window
  // The control that had the focus when the window lost the activation.
  HWND lastFocus_ = nullptr;
};

}  // namespace backends::win32

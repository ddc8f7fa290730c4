// Win32Backend: the backend of the Windows program, on the Win32 API.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/win32/application_window.h"
#include "backends/win32/com_apartment.h"
#include "backends/win32/pending_failure.h"
#include "backends/win32/window_class.h"
#include "platform/native.h"

namespace backends::win32 {

class Win32WindowPeer;

class Win32Backend : public platform::native::Backend {
 public:
  // The window class of the main window.
  static constexpr const char* kWindowClassName = "TPru";

  // Creates the application's hidden window (with no title yet).
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  // The hidden window that owns the main window and the dialogs.
  HWND applicationWindow() const { return application_.handle(); }

  void setApplicationTitle(std::string_view title) override;
  std::unique_ptr<platform::native::WindowPeer> createWindow(
      platform::native::WindowEvents& events) override;
  std::optional<std::string> runFileDialog(
      const platform::native::FileDialogRequest& request) override;
  std::optional<platform::native::ColorDialogAnswer> runColorDialog(
      const platform::native::ColorDialogRequest& request) override;
  std::optional<platform::native::FontDialogAnswer> runFontDialog(
      const platform::native::FontDialogRequest& request) override;
  void showErrorBox(std::string_view caption, std::string_view text) override;
  void showStartupFailureBox(std::string_view caption, std::string_view text) override;
  int screenPixelsPerInch() const override;
  int textHeight(const platform::native::FontSpec& font) const override;
  platform::native::Rgb systemColor(int index) const override;
  std::string executablePath() const override;
  std::string oemToAnsi(std::string text) const override;
  std::string lowerCase(std::string text) const override;
  int showRequest() const override;
  // GetMessage, IsDialogMessage for the main windows, TranslateMessage, DispatchMessage.
  int runMessageLoop() override;
  void quit(int exitCode) override;

 private:
  class TrackedWindowPeer;
  bool dialogMessage(MSG& message) const;
  // The window on whose screen the dialogs open.
  HWND mainWindow() const;

  ComApartment apartment_;
  PendingFailure failures_;
  ApplicationWindow application_;
  WindowClass windowClass_;
  std::vector<HWND> windows_;
};

}  // namespace backends::win32

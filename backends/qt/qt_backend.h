// The Qt 6 Widgets backend: the Linux desktop program's windows, dialogs and measures.
#pragma once

#include <optional>

#include "backends/qt/file_dialog_memory.h"
#include "platform/native.h"

namespace backends::qt {

// Needs the process's QApplication (see QtApplication), which must exist before the backend
// and outlive it. The application does not quit by itself when its last window closes: the
// live objects decide that, through quit().
class QtBackend : public platform::native::Backend {
 public:
  QtBackend();

  // The application's name, which Qt gives the windows' class and the desktop's task list,
  // and which is its display name too; the windows' titles stay their captions.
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
  // Linux hands a program no show request: always normal.
  int showRequest() const override;

  // A quit() that comes while no loop runs ends the next loop at once, as a posted quit
  // message would.
  int runMessageLoop() override;
  void quit(int exitCode) override;

 private:
  std::optional<int> pendingExit_;
  // The file dialogs remember folders for the run only.
  FileDialogMemory fileDialogMemory_;
};

}  // namespace backends::qt

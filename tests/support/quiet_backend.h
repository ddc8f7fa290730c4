// QuietBackend: a backend that shows nothing and answers every question with a default, for
// tests that need an application object but no window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native.h"

namespace testing_support {

namespace native = platform::native;

// Stands in for a real backend by overriding the virtual calls with fixed answers. It keeps no
// state, so the answers do not depend on the order of calls: no window is created, dialogs return
// no value, and measures are constants such as 96 pixels per inch.
class QuietBackend : public native::Backend {
 public:
  void setApplicationTitle(std::string_view) override {}
  std::unique_ptr<native::WindowPeer> createWindow(native::WindowEvents&) override {
    return nullptr;
  }
  std::optional<std::string> runFileDialog(const native::FileDialogRequest&) override {
    return std::nullopt;
  }
  std::optional<native::ColorDialogAnswer> runColorDialog(
      const native::ColorDialogRequest&) override {
    return std::nullopt;
  }
  std::optional<native::FontDialogAnswer> runFontDialog(const native::FontDialogRequest&) override {
    return std::nullopt;
  }
  void showErrorBox(std::string_view, std::string_view) override {}
  void showStartupFailureBox(std::string_view, std::string_view) override {}
  int screenPixelsPerInch() const override { return 96; }
  int textHeight(const native::FontSpec&) const override { return 13; }
  native::Rgb systemColor(int) const override { return 0; }
  std::string executablePath() const override { return "/usr/bin/pru"; }
  std::string oemToAnsi(std::string text) const override { return text; }
  // Returns the text as it came, capitals included: "Pru" stays "Pru", so names that differ in
  // case stay different under this backend.
  std::string lowerCase(std::string text) const override { return text; }
  int showRequest() const override { return 1; }
  // Returns 0 at once instead of waiting for quit, so a caller goes straight on to what follows
  // its loop.
  int runMessageLoop() override { return 0; }
  void quit(int) override {}
};

}  // namespace testing_support

// ForwardingBackend: a backend that hands every call on to another one, for drivers that
// stand between the program and its real backend and take over only a few calls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native.h"

namespace pru_script {

// Passes each call below on to the wrapped backend with its arguments unchanged and returns that
// backend's result. A subclass overrides just the calls it wants to watch or prepare, then calls
// the ForwardingBackend version of the same method to let the call through; HeadlessScriptDriver's
// AnsweringBackend works this way.
class ForwardingBackend : public platform::native::Backend {
 public:
  // Keeps a reference and takes no ownership: the wrapped backend has to outlive this object.
  explicit ForwardingBackend(platform::native::Backend& inner) : inner_(inner) {}

  void setApplicationTitle(std::string_view title) override { inner_.setApplicationTitle(title); }
  std::unique_ptr<platform::native::WindowPeer> createWindow(
      platform::native::WindowEvents& events) override {
    return inner_.createWindow(events);
  }
  std::optional<std::string> runFileDialog(
      const platform::native::FileDialogRequest& request) override {
    return inner_.runFileDialog(request);
  }
  std::optional<platform::native::ColorDialogAnswer> runColorDialog(
      const platform::native::ColorDialogRequest& request) override {
    return inner_.runColorDialog(request);
  }
  std::optional<platform::native::FontDialogAnswer> runFontDialog(
      const platform::native::FontDialogRequest& request) override {
    return inner_.runFontDialog(request);
  }
  void showErrorBox(std::string_view caption, std::string_view text) override {
    inner_.showErrorBox(caption, text);
  }
  void showStartupFailureBox(std::string_view caption, std::string_view text) override {
    inner_.showStartupFailureBox(caption, text);
  }
  int screenPixelsPerInch() const override { return inner_.screenPixelsPerInch(); }
  int textHeight(const platform::native::FontSpec& font) const override {
    return inner_.textHeight(font);
  }
  platform::native::Rgb systemColor(int index) const override { return inner_.systemColor(index); }
  std::string executablePath() const override { return inner_.executablePath(); }
  // The string arrives by value and is moved on, so forwarding adds no copy of its own.
  std::string oemToAnsi(std::string text) const override {
    return inner_.oemToAnsi(std::move(text));
  }
  std::string lowerCase(std::string text) const override {
    return inner_.lowerCase(std::move(text));
  }
  int showRequest() const override { return inner_.showRequest(); }
  int runMessageLoop() override { return inner_.runMessageLoop(); }
  void quit(int exitCode) override { inner_.quit(exitCode); }

 protected:
  // Gives subclasses the wrapped backend itself. A const method can return it as mutable because
  // the constness of this object does not reach through a reference member.
  platform::native::Backend& inner() const { return inner_; }

 private:
  platform::native::Backend& inner_;
};

}  // namespace pru_script

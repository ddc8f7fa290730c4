// HeadlessBackend: the backend without a screen, deterministic, for the tests and pru-script.
//
// Its model, fixed so that every measure and every layout can be computed by hand:
// - The screen has 96 pixels per inch.
// - The height of "0" in a font of height h: MulDiv(-h, 13, 11) for a negative h (13 for -11,
//   26 for -22; MulDiv's -1 for the heights so large that the result passes the largest
//   int), h for a positive one. Every character of a font is max(1, MulDiv(|h|, 6, 11))
//   pixels wide (6 for -11).
// - A window's frame reaches 4 pixels beyond its client area on the left, the right and the
//   bottom, and 23 at the top (the caption bar included).
// - A memo's text area is its Width less 8 pixels; a line holds as many characters as fit in
//   it, at least one. The text's paragraphs end at CR LF, CR or LF. With WordWrap a paragraph
//   that does not fit breaks before the word that would not fit (the blanks after a word stay
//   at the end of the earlier line), and a word longer than a line breaks at the character;
//   without WordWrap a paragraph is one line. lines() cuts each line to 4096 characters and
//   does not count the empty line after a final break; an empty text has no lines.
// - systemColor gives the classic Windows scheme's RGB values (window text 0x000000, window
//   0xFFFFFF, button face 0xC0C0C0, ...); an index without a colour gives 0.
// - oemToAnsi changes nothing; lowerCase lower-cases Windows-1252: A-Z, 0xC0-0xDE except 0xD7
//   (+0x20), 0x8A, 0x8C, 0x8E (+0x10) and 0x9F (to 0xFF).
// - executablePath and showRequest are settable ("/usr/bin/pru" and 1 at first).
// - Each dialog is answered from its queue, first queued first; a dialog with nothing queued
//   is cancelled. Every dialog opened and every message box shown is recorded with its request
//   (or caption and text) and answer, and passed to the observer when one is set.
// - Peers remember everything set on them and simulate a user through their user...()
//   calls, which report through the live object's events as the system would. Setting the
//   focus programmatically reports nothing; showing a hidden window activates it.
// - runMessageLoop runs the posted tasks in order until quit() is called and returns the code
//   given to quit(); when quit() came before, it returns that code at once. Running out of
//   tasks before quit() fails with EInvalidOperation kNothingToWaitFor, since nothing else
//   could ever end the loop.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backends/headless/headless_peers.h"
#include "platform/native.h"

namespace backends::headless {

namespace native = platform::native;

inline constexpr std::string_view kNothingToWaitFor =
    "The message loop has nothing left to run and was not told to quit";

// What the backend records of a dialog or a message box.
struct FileDialogShown {
  native::FileDialogRequest request;
  std::optional<std::string> answer;
};
struct ColorDialogShown {
  native::ColorDialogRequest request;
  std::optional<native::ColorDialogAnswer> answer;
};
struct FontDialogShown {
  native::FontDialogRequest request;
  std::optional<native::FontDialogAnswer> answer;
};
struct MessageBoxShown {
  std::string caption;
  std::string text;
  bool startupFailure = false;  // the task-modal box of a failure at start-up
};
using Shown = std::variant<FileDialogShown, ColorDialogShown, FontDialogShown, MessageBoxShown>;

class HeadlessBackend : public native::Backend {
 public:
  HeadlessBackend() = default;
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Answers for the dialogs to come.
  void queueFileName(std::string name) { fileAnswers_.emplace_back(std::move(name)); }
  void queueFileCancel() { fileAnswers_.emplace_back(std::nullopt); }
  void queueColor(native::ColorDialogAnswer answer) { colorAnswers_.emplace_back(answer); }
  void queueColorCancel() { colorAnswers_.emplace_back(std::nullopt); }
  void queueFont(native::FontDialogAnswer answer) { fontAnswers_.emplace_back(answer); }
  void queueFontCancel() { fontAnswers_.emplace_back(std::nullopt); }

  // Everything shown so far, in order; the observer sees each as it is shown.
  const std::vector<Shown>& shown() const { return shown_; }
  void setObserver(std::function<void(const Shown&)> observer) { observer_ = std::move(observer); }

  void setExecutablePath(std::string path) { executablePath_ = std::move(path); }
  void setShowRequest(int request) { showRequest_ = request; }
  const std::string& applicationTitle() const { return applicationTitle_; }

  // The windows that exist, in order of creation.
  const std::vector<HeadlessWindowPeer*>& windows() const { return windows_; }

  // A task for the message loop.
  void post(std::function<void()> task) { tasks_.push_back(std::move(task)); }

  void setApplicationTitle(std::string_view title) override;
  std::unique_ptr<native::WindowPeer> createWindow(native::WindowEvents& events) override;
  std::optional<std::string> runFileDialog(const native::FileDialogRequest& request) override;
  std::optional<native::ColorDialogAnswer> runColorDialog(
      const native::ColorDialogRequest& request) override;
  std::optional<native::FontDialogAnswer> runFontDialog(
      const native::FontDialogRequest& request) override;
  void showErrorBox(std::string_view caption, std::string_view text) override;
  void showStartupFailureBox(std::string_view caption, std::string_view text) override;
  int screenPixelsPerInch() const override { return 96; }
  int textHeight(const native::FontSpec& font) const override;
  native::Rgb systemColor(int index) const override;
  std::string executablePath() const override { return executablePath_; }
  std::string oemToAnsi(std::string text) const override { return text; }
  std::string lowerCase(std::string text) const override;
  int showRequest() const override { return showRequest_; }
  int runMessageLoop() override;
  void quit(int exitCode) override { exitCode_ = exitCode; }

 private:
  friend class HeadlessWindowPeer;
  void record(Shown shown);
  void windowGone(HeadlessWindowPeer& window);

  std::deque<std::optional<std::string>> fileAnswers_;
  std::deque<std::optional<native::ColorDialogAnswer>> colorAnswers_;
  std::deque<std::optional<native::FontDialogAnswer>> fontAnswers_;
  std::vector<Shown> shown_;
  std::function<void(const Shown&)> observer_;
  std::string executablePath_ = "/usr/bin/pru";
  int showRequest_ = 1;
  std::string applicationTitle_;
  std::vector<HeadlessWindowPeer*> windows_;
  std::deque<std::function<void()>> tasks_;
  std::optional<int> exitCode_;
};

}  // namespace backends::headless

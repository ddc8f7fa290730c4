// HeadlessScriptDriver: the headless peers as the user's hands, one queue of dialog answers.
#include "tools/pru-script/headless_script_driver.h"

#include <type_traits>

#include "tools/pru-script/messages.h"

namespace pru_script {
namespace {

namespace headless = backends::headless;
namespace native = platform::native;

// The script the font dialog returns with a face when the user leaves the script alone:
// the Western one.
constexpr int kAnsiCharset = 0;

}  // namespace

// The AnsweringBackend that backend() hands out keeps a reference to this driver, so the driver
// must outlive the program run on it.
HeadlessScriptDriver::HeadlessScriptDriver(std::string executablePath) {
  headless_.setExecutablePath(std::move(executablePath));
}

// Answers leave in the order they were queued, one for each dialog, whether they fit or not. With
// a file answer and then a colour answer queued, a colour dialog that opens first uses up the file
// answer and is cancelled; the dialog after it gets the colour.
DialogAnswer HeadlessScriptDriver::takeAnswer() {
  if (answers_.empty()) return CancelAnswer{};
  // Moved out first, because pop_front destroys the element.
  DialogAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

// The cast gives null both for a missing peer and for a peer of another type, so either case is a
// plain false, like a click that the peer refuses.
bool HeadlessScriptDriver::click(const platform::TButton& button) {
  auto* peer = dynamic_cast<headless::HeadlessButtonPeer*>(button.Peer());
  return peer != nullptr && peer->userClick();
}

// Casts to the state class rather than to one kind of peer, so that any control whose peer derives
// from it can be focused.
bool HeadlessScriptDriver::focus(const platform::TWinControl& control) {
  auto* peer = dynamic_cast<headless::HeadlessControlState*>(control.Peer());
  return peer != nullptr && peer->userFocus();
}

bool HeadlessScriptDriver::type(const platform::TMemo& memo, std::string_view text) {
  auto* peer = dynamic_cast<headless::HeadlessMemoPeer*>(memo.Peer());
  return peer != nullptr && peer->userType(std::string(text));
}

bool HeadlessScriptDriver::moveWindow(const platform::TCustomForm& window, native::Bounds outer) {
  auto* peer = dynamic_cast<headless::HeadlessWindowPeer*>(window.windowPeer());
  // Visibility is tested here because userSetBounds gives no result to pass on; a hidden window
  // keeps its bounds.
  if (peer == nullptr || !peer->visible()) return false;
  peer->userSetBounds(outer);
  return true;
}

void HeadlessScriptDriver::close(const platform::TCustomForm& window) {
  if (auto* peer = dynamic_cast<headless::HeadlessWindowPeer*>(window.windowPeer())) {
    peer->userClose();
  }
}

// The order matters: the observer hears of the dialog before any answerUnfit about it, and the
// answer is in the headless backend's queue before the forwarded call runs the dialog. Each path
// queues exactly one entry, a name or a cancel, which keeps that queue in step with the dialogs.
// The colour and font dialogs follow the same pattern.
std::optional<std::string> HeadlessScriptDriver::AnsweringBackend::runFileDialog(
    const native::FileDialogRequest& request) {
  if (driver_.observer_ != nullptr) driver_.observer_->fileDialogOpened(request);
  const DialogAnswer answer = driver_.takeAnswer();
  if (const auto* file = std::get_if<FileAnswer>(&answer)) {
    driver_.headless_.queueFileName(file->path);
  } else {
    // A cancel fits every dialog, including the one takeAnswer makes up for an empty queue, so
    // only an answer of another dialog's kind is reported.
    if (!std::holds_alternative<CancelAnswer>(answer) && driver_.observer_ != nullptr) {
      driver_.observer_->answerUnfit(request.save ? kSaveDialog : kOpenDialog);
    }
    driver_.headless_.queueFileCancel();
  }
  return ForwardingBackend::runFileDialog(request);
}

std::optional<native::ColorDialogAnswer> HeadlessScriptDriver::AnsweringBackend::runColorDialog(
    const native::ColorDialogRequest& request) {
  if (driver_.observer_ != nullptr) driver_.observer_->colorDialogOpened(request);
  const DialogAnswer answer = driver_.takeAnswer();
  if (const auto* color = std::get_if<ColorAnswer>(&answer)) {
    // A script's answer holds just a colour, so the custom colours go back as the request gave
    // them.
    driver_.headless_.queueColor(native::ColorDialogAnswer{color->color, request.customColors});
  } else {
    if (!std::holds_alternative<CancelAnswer>(answer) && driver_.observer_ != nullptr) {
      driver_.observer_->answerUnfit(kColorDialog);
    }
    driver_.headless_.queueColorCancel();
  }
  return ForwardingBackend::runColorDialog(request);
}

std::optional<native::FontDialogAnswer> HeadlessScriptDriver::AnsweringBackend::runFontDialog(
    const native::FontDialogRequest& request) {
  if (driver_.observer_ != nullptr) driver_.observer_->fontDialogOpened(request);
  const DialogAnswer answer = driver_.takeAnswer();
  if (const auto* font = std::get_if<FontAnswer>(&answer)) {
    native::FontDialogAnswer chosen;
    chosen.font.faceName = font->face;
    chosen.font.height = font->height;
    chosen.font.weight = font->weight;
    chosen.font.italic = font->italic;
    chosen.font.underline = font->underline;
    chosen.font.strikeOut = font->strikeOut;
    // "charset 0" and no charset both give 0 here; only scriptChanged tells them apart, true for
    // the first and false for the second.
    chosen.font.charset = font->charset.value_or(kAnsiCharset);
    chosen.scriptChanged = font->charset.has_value();
    // Without a colour in the answer, the request's own is returned and marked unchanged. A colour
    // that is given counts as changed even when it equals the request's.
    chosen.color = font->color.value_or(request.color);
    chosen.colorChanged = font->color.has_value();
    driver_.headless_.queueFont(chosen);
  } else {
    if (!std::holds_alternative<CancelAnswer>(answer) && driver_.observer_ != nullptr) {
      driver_.observer_->answerUnfit(kFontDialog);
    }
    driver_.headless_.queueFontCancel();
  }
  return ForwardingBackend::runFontDialog(request);
}

void HeadlessScriptDriver::AnsweringBackend::showErrorBox(std::string_view caption,
                                                          std::string_view text) {
  // Told before forwarding, so the message is reported ahead of whatever the box itself does.
  if (driver_.observer_ != nullptr) driver_.observer_->messageShown(caption, text);
  ForwardingBackend::showErrorBox(caption, text);
}

void HeadlessScriptDriver::AnsweringBackend::showStartupFailureBox(std::string_view caption,
                                                                   std::string_view text) {
  if (driver_.observer_ != nullptr) driver_.observer_->messageShown(caption, text);
  ForwardingBackend::showStartupFailureBox(caption, text);
}

}  // namespace pru_script

// HeadlessBackend: dialogs from queues, fixed measures and colours, posted tasks as the loop.
#include "backends/headless/headless_backend.h"

#include <algorithm>
#include <array>

#include "platform/exception.h"
#include "platform/mul_div.h"

namespace backends::headless {
namespace {

// The classic Windows scheme, as 0x00BBGGRR, by system colour index; index 25 has none.
constexpr std::array<native::Rgb, 31> kSystemColors = {
    0xC0C0C0,  // 0 scroll bar
    0x808000,  // 1 desktop
    0x800000,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC0C0C0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x800000,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 gray text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3-D dark shadow
    0xC0C0C0,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background
    0x000000,  // 25 (none)
    0xFF0000,  // 26 hot-tracked item
    0xD08410,  // 27 gradient of the active caption
    0xB5B5B5,  // 28 gradient of the inactive caption
    0x800000,  // 29 menu highlight
    0xC0C0C0,  // 30 menu bar
};

template <typename Answer>
Answer takeAnswer(std::deque<Answer>& queue) {
  if (queue.empty()) return Answer{};
  Answer answer = std::move(queue.front());
  queue.pop_front();
  return answer;
}

}  // namespace

HeadlessBackend::~HeadlessBackend() {
  for (HeadlessWindowPeer* window : windows_) window->backend_ = nullptr;
}

void HeadlessBackend::windowGone(HeadlessWindowPeer& window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
}

void HeadlessBackend::record(Shown shown) {
  shown_.push_back(std::move(shown));
  if (observer_) observer_(shown_.back());
}

void HeadlessBackend::setApplicationTitle(std::string_view title) {
  applicationTitle_ = title;
}

std::unique_ptr<native::WindowPeer> HeadlessBackend::createWindow(native::WindowEvents& events) {
  return std::make_unique<HeadlessWindowPeer>(*this, events);
}

std::optional<std::string> HeadlessBackend::runFileDialog(
    const native::FileDialogRequest& request) {
  std::optional<std::string> answer = takeAnswer(fileAnswers_);
  record(FileDialogShown{request, answer});
  return answer;
}

std::optional<native::ColorDialogAnswer> HeadlessBackend::runColorDialog(
    const native::ColorDialogRequest& request) {
  std::optional<native::ColorDialogAnswer> answer = takeAnswer(colorAnswers_);
  record(ColorDialogShown{request, answer});
  return answer;
}

std::optional<native::FontDialogAnswer> HeadlessBackend::runFontDialog(
    const native::FontDialogRequest& request) {
  std::optional<native::FontDialogAnswer> answer = takeAnswer(fontAnswers_);
  record(FontDialogShown{request, answer});
  return answer;
}

void HeadlessBackend::showErrorBox(std::string_view caption, std::string_view text) {
  record(MessageBoxShown{std::string(caption), std::string(text), false});
}

void HeadlessBackend::showStartupFailureBox(std::string_view caption, std::string_view text) {
  record(MessageBoxShown{std::string(caption), std::string(text), true});
}

int HeadlessBackend::textHeight(const native::FontSpec& font) const {
  return font.height < 0 ? platform::magnitudeMulDiv(font.height, 13, 11) : font.height;
}

native::Rgb HeadlessBackend::systemColor(int index) const {
  if (index < 0 || index >= static_cast<int>(kSystemColors.size())) return 0;
  return kSystemColors[static_cast<std::size_t>(index)];
}

std::string HeadlessBackend::lowerCase(std::string text) const {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
      c = static_cast<char>(byte + 0x20);
    } else if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {
      c = static_cast<char>(byte + 0x10);
    } else if (byte == 0x9F) {
      c = static_cast<char>(0xFF);
    }
  }
  return text;
}

int HeadlessBackend::runMessageLoop() {
  while (!exitCode_) {
    if (tasks_.empty()) {
      throw platform::EInvalidOperation(std::string(kNothingToWaitFor));
    }
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
  }
  const int code = *exitCode_;
  exitCode_.reset();
  return code;
}

}  // namespace backends::headless

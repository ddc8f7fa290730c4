// The headless peers: remembered values, the focus within a window, and the user's actions.
#include "backends/headless/headless_peers.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "backends/headless/headless_backend.h"
#include "backends/headless/text_layout.h"
#include "platform/memo_text.h"

namespace backends::headless {

HeadlessControlState::HeadlessControlState(HeadlessWindowPeer& window,
                                           native::ControlEvents& events)
    : window_(&window), events_(events) {
  window.controls_.push_back(this);
}

HeadlessControlState::~HeadlessControlState() {
  if (window_ == nullptr) return;
  auto& controls = window_->controls_;
  auto it = std::find(controls.begin(), controls.end(), this);
  if (it != controls.end()) controls.erase(it);
  if (window_->focused_ == this) window_->focused_ = nullptr;
}

void HeadlessControlState::storeBounds(native::Bounds bounds) {
  bounds_ = bounds;
  boundsLog_.push_back(bounds);
}

bool HeadlessControlState::hasFocus() const {
  return window_ != nullptr && window_->focused_ == this;
}

void HeadlessControlState::takeFocus() {
  if (window_ != nullptr) window_->focused_ = this;
}

bool HeadlessControlState::userFocus() {
  if (!visible_ || !enabled_ || window_ == nullptr) return false;
  if (!hasFocus()) {
    takeFocus();
    events_.onFocused();
  }
  return true;
}

bool HeadlessControlState::showsInItsWindow() const {
  if (window_ == nullptr) return false;
  const native::Bounds outer = window_->bounds();
  const native::FrameExtents frame = HeadlessWindowPeer::kFrame;
  // In 64 bits: a file may give the bounds any int.
  const auto overlaps = [](std::int64_t start, std::int64_t size, std::int64_t space) {
    return size > 0 && start < space && start + size > 0;
  };
  return overlaps(bounds_.left, bounds_.width,
                  std::int64_t{outer.width} - frame.left - frame.right) &&
         overlaps(bounds_.top, bounds_.height,
                  std::int64_t{outer.height} - frame.top - frame.bottom);
}

bool HeadlessButtonPeer::userClick() {
  if (!showsInItsWindow() || !userFocus()) return false;
  events().onClick();
  return true;
}

bool HeadlessMemoPeer::userType(std::string text) {
  if (readOnly_ || !userFocus()) return false;
  setText(text);
  events().onTextEdited();
  return true;
}

void HeadlessMemoPeer::setBounds(native::Bounds bounds) {
  storeBounds(bounds);
  layout_.reset();
}

void HeadlessMemoPeer::setFont(const native::FontSpec& font) {
  storeFont(font);
  layout_.reset();
}

void HeadlessMemoPeer::setText(std::string_view text) {
  text_ = text;
  layout_.reset();
}

void HeadlessMemoPeer::takeText(std::string text) {
  text_ = std::move(text);
  layout_.reset();
}

void HeadlessMemoPeer::appendLine(std::string_view line) {
  // Paragraphs lay out on their own: after a text that ends in LF (or is empty), or after the
  // CR LF that ends the last paragraph, the new lines follow those laid out. Only a lone CR
  // at the end could join with a LF that the line begins with.
  const bool endsInLineFeed = text_.empty() || text_.back() == '\n';
  const bool endsInCarriageReturn = !endsInLineFeed && text_.back() == '\r';
  platform::appendLineTo(text_, line);
  if (layout_ == nullptr) return;
  if (endsInCarriageReturn) {
    layout_.reset();
    return;
  }
  // The appended line and its CR LF stand at the end of the text.
  const std::string_view added = std::string_view(text_).substr(text_.size() - line.size() - 2);
  std::vector<std::string> more =
      layOutLines(added, textAreaWidth(bounds().width), characterWidth(font()), wordWrap_);
  textIsLayout_ = textIsLayout_ && platform::textOfLines(more) == added;
  layout_->insert(layout_->end(), std::make_move_iterator(more.begin()),
                  std::make_move_iterator(more.end()));
}

void HeadlessMemoPeer::deleteLine(int index) {
  lines();
  if (!textIsLayout_) {
    native::MemoPeer::deleteLine(index);
    return;
  }
  // Each paragraph lays out on its own and each is one line: the rest stays as it is.
  const auto line = layout_->begin() + index;
  std::size_t offset = 0;
  for (auto before = layout_->begin(); before != line; ++before) offset += before->size() + 2;
  text_.erase(offset, line->size() + 2);
  layout_->erase(line);
}

void HeadlessMemoPeer::setWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  layout_.reset();
}

const std::vector<std::string>& HeadlessMemoPeer::lines() const {
  if (layout_ == nullptr) {
    layout_ = std::make_unique<std::vector<std::string>>(
        layOutLines(text_, textAreaWidth(bounds().width), characterWidth(font()), wordWrap_));
    textIsLayout_ = platform::isTextOfLines(text_, *layout_);
  }
  return *layout_;
}

HeadlessWindowPeer::HeadlessWindowPeer(HeadlessBackend& backend, native::WindowEvents& events)
    : backend_(&backend), events_(events) {
  backend.windows_.push_back(this);
}

HeadlessWindowPeer::~HeadlessWindowPeer() {
  for (HeadlessControlState* control : controls_) control->window_ = nullptr;
  if (backend_ != nullptr) backend_->windowGone(*this);
}

HeadlessButtonPeer* HeadlessWindowPeer::findButton(std::string_view caption) const {
  for (HeadlessControlState* control : controls_) {
    auto* button = dynamic_cast<HeadlessButtonPeer*>(control);
    if (button != nullptr && button->caption() == caption) return button;
  }
  return nullptr;
}

HeadlessMemoPeer* HeadlessWindowPeer::findMemo() const {
  for (HeadlessControlState* control : controls_) {
    if (auto* memo = dynamic_cast<HeadlessMemoPeer*>(control)) return memo;
  }
  return nullptr;
}

void HeadlessWindowPeer::setBounds(native::Bounds outer) {
  bounds_ = outer;
  boundsLog_.push_back(outer);
}

void HeadlessWindowPeer::setVisible(bool visible) {
  const bool shown = visible && !visible_;
  visible_ = visible;
  if (shown) events_.onActivated();
}

void HeadlessWindowPeer::userSetBounds(native::Bounds outer) {
  setBounds(outer);
  events_.onBoundsChanged(outer);
}

void HeadlessWindowPeer::userActivate() {
  events_.onActivated();
}

void HeadlessWindowPeer::userSetWindowState(native::WindowState state) {
  state_ = state;
  events_.onStateChanged(state);
}

void HeadlessWindowPeer::userClose() {
  events_.onCloseRequested();
}

std::unique_ptr<native::ButtonPeer> HeadlessWindowPeer::createButton(
    native::ControlEvents& events) {
  return std::make_unique<HeadlessButtonPeer>(*this, events);
}

std::unique_ptr<native::MemoPeer> HeadlessWindowPeer::createMemo(native::ControlEvents& events) {
  return std::make_unique<HeadlessMemoPeer>(*this, events);
}

}  // namespace backends::headless

// The headless peers: remembered values, the focus within a window, and the user's actions.
#include "backends/headless/headless_peers.h"

#include <algorithm>
#include <cstdint>
#include <string>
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
  if (!visible_ || !enabled_ || window_ == nullptr || !window_->enabled()) return false;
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
  takeText(std::move(text));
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
  text_.assign(text);
  textStart_ = 0;
  layout_.reset();
}

void HeadlessMemoPeer::takeText(std::string text) {
  text_ = std::move(text);
  textStart_ = 0;
  layout_.reset();
}

void HeadlessMemoPeer::appendLine(std::string_view line) {
  // Paragraphs lay out on their own: after a text that ends in LF (or is empty), or after the
  // CR LF that ends the last paragraph, the new lines follow those laid out. Only a lone CR
  // at the end could join with a LF that the line begins with.
  const std::string_view before = heldText();
  const bool endsInLineFeed = before.empty() || before.back() == '\n';
  const bool endsInCarriageReturn = !endsInLineFeed && before.back() == '\r';
  if (before.empty()) {
    text_.clear();
    textStart_ = 0;
  }
  platform::appendLineTo(text_, line);
  if (layout_ == nullptr) return;
  if (endsInCarriageReturn) {
    layout_.reset();
    return;
  }
  // The appended line and its CR LF stand at the end of the text.
  layOutFrom(text_.size() - line.size() - 2);
}

void HeadlessMemoPeer::deleteLine(int index) {
  lines();
  if (!textIsLayout_) {
    native::MemoPeer::deleteLine(index);
    return;
  }
  // Each paragraph lays out on its own and each is one line: the rest stays as it is. The
  // bytes on the line's shorter side move over it, and only the lines among them change
  // their place.
  platform::MemoLines& layout = *layout_;
  const auto line = static_cast<std::size_t>(index);
  const std::size_t offset = layout.offset(line);
  const std::size_t length = layout[line].size() + 2;
  const std::size_t before = offset - textStart_;
  const std::size_t after = text_.size() - offset - length;
  if (before < after) {
    std::char_traits<char>::move(text_.data() + textStart_ + length, text_.data() + textStart_,
                                 before);
    textStart_ += length;
    layout.shift(0, line, static_cast<std::ptrdiff_t>(length));
  } else {
    text_.erase(offset, length);
    layout.shift(line + 1, layout.size(), -static_cast<std::ptrdiff_t>(length));
  }
  layout.erase(line);
  compact();
}

void HeadlessMemoPeer::compact() {
  if (textStart_ <= text_.size() - textStart_) return;
  // Moving the rest costs no more than the deletes that left these bytes behind.
  layout_->shift(0, layout_->size(), -static_cast<std::ptrdiff_t>(textStart_));
  text_.erase(0, textStart_);
  textStart_ = 0;
}

void HeadlessMemoPeer::setWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  layout_.reset();
}

const platform::MemoLines& HeadlessMemoPeer::lines() const {
  if (layout_ == nullptr) {
    layout_ = std::make_unique<platform::MemoLines>(text_);
    textIsLayout_ = true;
    layOutFrom(textStart_);
  }
  return *layout_;
}

void HeadlessMemoPeer::layOutFrom(std::size_t offset) const {
  const std::size_t first = layout_->size();
  layOutLines(std::string_view(text_).substr(offset), textAreaWidth(bounds().width),
              characterWidth(font()), wordWrap_, offset, *layout_);
  // The text stays its lines while each new line is the next piece of it, followed by CR LF.
  std::size_t at = offset;
  for (std::size_t i = first; textIsLayout_ && i < layout_->size(); ++i) {
    const std::size_t size = (*layout_)[i].size();
    textIsLayout_ = layout_->offset(i) == at && text_.compare(at + size, 2, "\r\n") == 0;
    at += size + 2;
  }
  textIsLayout_ = textIsLayout_ && at == text_.size();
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

// The headless peers of the window, the buttons and the memo: they remember what is set on
// them and simulate a user through their user...() calls.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native.h"

namespace backends::headless {

namespace native = platform::native;

class HeadlessBackend;
class HeadlessWindowPeer;

// What every control peer remembers, and the user's actions common to all of them.
class HeadlessControlState {
 public:
  HeadlessControlState(HeadlessWindowPeer& window, native::ControlEvents& events);
  virtual ~HeadlessControlState();
  HeadlessControlState(const HeadlessControlState&) = delete;
  HeadlessControlState& operator=(const HeadlessControlState&) = delete;

  native::Bounds bounds() const { return bounds_; }
  // Every bounds set, in order.
  const std::vector<native::Bounds>& boundsLog() const { return boundsLog_; }
  bool visible() const { return visible_; }
  bool enabled() const { return enabled_; }
  const native::FontSpec& font() const { return font_; }
  native::Rgb color() const { return color_; }
  // The window that holds the control, or nullptr once it is gone.
  HeadlessWindowPeer* window() const { return window_; }
  // The native interface of the peer.
  virtual native::ControlPeer& peer() = 0;

  bool hasFocus() const;
  // The user moves the focus here (onFocused when it was elsewhere); false, and nothing
  // happens, when the control is hidden or disabled.
  bool userFocus();
  // Whether any of the control shows in its window's client area (the window's bounds less
  // its frame), where the mouse can reach it.
  bool showsInItsWindow() const;

 protected:
  native::ControlEvents& events() const { return events_; }
  void storeBounds(native::Bounds bounds);
  void storeVisible(bool visible) { visible_ = visible; }
  void storeEnabled(bool enabled) { enabled_ = enabled; }
  void storeFont(const native::FontSpec& font) { font_ = font; }
  void storeColor(native::Rgb color) { color_ = color; }
  void takeFocus();

 private:
  friend class HeadlessWindowPeer;

  HeadlessWindowPeer* window_;
  native::ControlEvents& events_;
  native::Bounds bounds_;
  std::vector<native::Bounds> boundsLog_;
  bool visible_ = true;
  bool enabled_ = true;
  native::FontSpec font_;
  native::Rgb color_ = 0;
};

class HeadlessButtonPeer : public native::ButtonPeer, public HeadlessControlState {
 public:
  HeadlessButtonPeer(HeadlessWindowPeer& window, native::ControlEvents& events)
      : HeadlessControlState(window, events) {}

  native::ControlPeer& peer() override { return *this; }
  const std::string& caption() const { return caption_; }

  // The user clicks the button: the focus moves to it, then the click is reported. False,
  // and nothing happens, when the button is hidden or disabled, or lies wholly outside its
  // window's client area.
  bool userClick();

  void setBounds(native::Bounds bounds) override { storeBounds(bounds); }
  void setVisible(bool visible) override { storeVisible(visible); }
  void setEnabled(bool enabled) override { storeEnabled(enabled); }
  void setFont(const native::FontSpec& font) override { storeFont(font); }
  void setColor(native::Rgb color) override { storeColor(color); }
  void setFocus() override { takeFocus(); }
  bool focused() const override { return hasFocus(); }
  void setCaption(std::string_view caption) override { caption_ = caption; }

 private:
  std::string caption_;
};

class HeadlessMemoPeer : public native::MemoPeer, public HeadlessControlState {
 public:
  HeadlessMemoPeer(HeadlessWindowPeer& window, native::ControlEvents& events)
      : HeadlessControlState(window, events) {}

  native::ControlPeer& peer() override { return *this; }
  bool wordWrap() const { return wordWrap_; }
  bool readOnly() const { return readOnly_; }

  // The user replaces the whole text (the focus moves to the memo first) and the edit is
  // reported. False, and nothing happens, when the memo is hidden, disabled or read-only.
  bool userType(std::string text);

  void setBounds(native::Bounds bounds) override;
  void setVisible(bool visible) override { storeVisible(visible); }
  void setEnabled(bool enabled) override { storeEnabled(enabled); }
  void setFont(const native::FontSpec& font) override;
  void setColor(native::Rgb color) override { storeColor(color); }
  void setFocus() override { takeFocus(); }
  bool focused() const override { return hasFocus(); }
  void setText(std::string_view text) override;
  void takeText(std::string text) override;
  // Lays out only the appended paragraphs when it can.
  void appendLine(std::string_view line) override;
  // Removes only that line from the text and the layout when the text is its lines.
  void deleteLine(int index) override;
  std::string text() const override { return std::string(heldText()); }
  const platform::MemoLines& lines() const override;
  void setWordWrap(bool wordWrap) override;
  void setReadOnly(bool readOnly) override { readOnly_ = readOnly; }

 private:
  std::string_view heldText() const { return std::string_view(text_).substr(textStart_); }
  // Lays out the text from the offset in text_ on, after the lines laid out before it.
  void layOutFrom(std::size_t offset) const;
  // Lets go of the bytes of lines deleted from the front once they are the half of text_.
  void compact();

  // The text is text_ from textStart_ on: a deleted line's bytes are taken out from the
  // nearer end of the text, and those before it only move the start on.
  std::string text_;
  std::size_t textStart_ = 0;
  bool wordWrap_ = true;
  bool readOnly_ = false;
  // The layout of the current text, bounds, font and wrapping, once computed: its lines are
  // spans of text_.
  mutable std::unique_ptr<platform::MemoLines> layout_;
  // With a layout: the text is its lines, each followed by CR LF, so that each line lays out
  // on its own as itself.
  mutable bool textIsLayout_ = false;
};

class HeadlessWindowPeer : public native::WindowPeer {
 public:
  static constexpr native::FrameExtents kFrame{4, 23, 4, 4};

  HeadlessWindowPeer(HeadlessBackend& backend, native::WindowEvents& events);
  ~HeadlessWindowPeer() override;
  HeadlessWindowPeer(const HeadlessWindowPeer&) = delete;
  HeadlessWindowPeer& operator=(const HeadlessWindowPeer&) = delete;

  const std::string& caption() const { return caption_; }
  native::Rgb color() const { return color_; }
  bool visible() const { return visible_; }
  bool enabled() const { return enabled_; }
  native::WindowState windowState() const { return state_; }
  // Every outer bounds set, in order.
  const std::vector<native::Bounds>& boundsLog() const { return boundsLog_; }
  const std::vector<native::ControlPeer*>& tabOrder() const { return tabOrder_; }
  // The control peers that exist on the window, in order of creation.
  const std::deque<HeadlessControlState*>& controls() const { return controls_; }
  // The first button whose caption is the text, or nullptr.
  HeadlessButtonPeer* findButton(std::string_view caption) const;
  // The first memo, or nullptr.
  HeadlessMemoPeer* findMemo() const;
  // The control that has the focus, or nullptr.
  HeadlessControlState* focusedControl() const { return focused_; }

  // The user moves or resizes the frame; activates the window; changes its state; closes it.
  void userSetBounds(native::Bounds outer);
  void userActivate();
  void userSetWindowState(native::WindowState state);
  void userClose();

  void setBounds(native::Bounds outer) override;
  native::Bounds bounds() const override { return bounds_; }
  native::FrameExtents frameExtents() const override { return kFrame; }
  void setCaption(std::string_view caption) override { caption_ = caption; }
  void setColor(native::Rgb color) override { color_ = color; }
  // Showing a hidden window activates it.
  void setVisible(bool visible) override;
  // The controls of a disabled window take no focus, clicks or typing.
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  void setWindowState(native::WindowState state) override { state_ = state; }
  void setTabOrder(const std::vector<native::ControlPeer*>& controls) override {
    tabOrder_ = controls;
  }
  std::unique_ptr<native::ButtonPeer> createButton(native::ControlEvents& events) override;
  std::unique_ptr<native::MemoPeer> createMemo(native::ControlEvents& events) override;

 private:
  friend class HeadlessControlState;
  friend class HeadlessBackend;

  HeadlessBackend* backend_;
  native::WindowEvents& events_;
  native::Bounds bounds_;
  std::vector<native::Bounds> boundsLog_;
  std::string caption_;
  native::Rgb color_ = 0;
  bool visible_ = false;
  bool enabled_ = true;
  native::WindowState state_ = native::WindowState::Normal;
  std::vector<native::ControlPeer*> tabOrder_;
  // A deque: the window's controls go first to last, each leaving the front.
  std::deque<HeadlessControlState*> controls_;
  HeadlessControlState* focused_ = nullptr;
};

}  // namespace backends::headless

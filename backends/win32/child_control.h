// ChildControl: a control of the system (a BUTTON or an EDIT) on a window peer, with what
// every control peer does: place, show, enable, font, colour, focus, and the reports of the
// focus arriving.
#pragma once

#include <windows.h>

#include <optional>

#include "backends/win32/handles.h"
#include "platform/native.h"

namespace backends::win32 {

class Win32WindowPeer;

class ChildControl {
 public:
  ChildControl(Win32WindowPeer& window, platform::native::ControlEvents& events,
               const char* className, DWORD style, DWORD extendedStyle);
  virtual ~ChildControl();
  ChildControl(const ChildControl&) = delete;
  ChildControl& operator=(const ChildControl&) = delete;

  HWND handle() const { return control_.get(); }
  int id() const { return id_; }
  virtual bool isButton() const { return false; }

  // A notification of the control (BN_CLICKED, EN_CHANGE, ...) that reached the window.
  virtual void notified(int code) = 0;
  // Prepares the device context for painting the control: the brush of its background, or
  // nullptr for the system's colours.
  virtual HBRUSH prepareToPaint(HDC dc) const;
  // The focus moved to a control of the window, or to none of them (nullptr).
  virtual void focusMoved(HWND /*focus*/) {}

  void place(platform::native::Bounds bounds);
  void show(bool visible);
  void enable(bool enabled);
  void applyFont(const platform::native::FontSpec& font);
  void applyColor(platform::native::Rgb color);
  // Takes the focus without reporting it: the live object asked for it.
  void takeFocus();
  bool hasFocus() const { return GetFocus() == control_.get(); }

 protected:
  platform::native::ControlEvents& events() const { return events_; }
  Win32WindowPeer& window() const { return window_; }
  const std::optional<platform::native::Rgb>& color() const { return color_; }
  const BrushHandle& brush() const { return brush_; }
  const platform::native::FontSpec& font() const { return font_; }
  // Whether the control's own reports are held back (while the live object changes it).
  bool quiet() const { return quiet_; }
  bool& quietFlag() { return quiet_; }

  // The control's text or font is about to change, by the program or by anyone else.
  virtual void layoutChanging() {}

  // The code for WM_GETDLGCODE, from the code that the system's control gives.
  virtual LRESULT dialogCode(LRESULT systemCode, const MSG* message) const;
  // The change of UI state (a WM_UPDATEUISTATE's wParam) that the control takes when its
  // window changes its own: all of it, unless the control keeps some state whatever the window
  // says.
  virtual WPARAM uiStateChange(WPARAM change) const { return change; }

  // The name under which screen readers know the control, or nullptr for the one that the
  // system finds (a button's caption).
  virtual const wchar_t* accessibleName() const { return nullptr; }

  // Makes the control anew with another style, keeping its text, place, font, state and
  // place in the tab order: some styles of the system's controls take effect only when the
  // control is made.
  void recreate(DWORD style);

 private:
  static LRESULT CALLBACK subclassProcedure(HWND control, UINT message, WPARAM wParam,
                                            LPARAM lParam, UINT_PTR id, DWORD_PTR self);
  HWND make(DWORD style, HWND insertAfter);
  void attach(HWND control);
  void detach();

  Win32WindowPeer& window_;
  platform::native::ControlEvents& events_;
  const char* className_;
  DWORD extendedStyle_;
  int id_;
  WindowHandle control_;
  FontHandle fontHandle_;
  platform::native::FontSpec font_;
  std::optional<platform::native::Rgb> color_;
  BrushHandle brush_;
  bool quiet_ = false;
};

}  // namespace backends::win32

// Owners of the system's handles: windows, GDI objects, the screen's device context and an
// object selected into a device context.
#pragma once

#include <windows.h>

#include <utility>

namespace backends::win32 {

// Owns a window; the window is destroyed with its owner.
class WindowHandle {
 public:
  WindowHandle() = default;
  explicit WindowHandle(HWND window) noexcept : window_(window) {}
  WindowHandle(WindowHandle&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}
  WindowHandle& operator=(WindowHandle&& other) noexcept {
    if (this != &other) {
      reset();
      window_ = std::exchange(other.window_, nullptr);
    }
    return *this;
  }
  ~WindowHandle() { reset(); }

  HWND get() const noexcept { return window_; }
  void reset() noexcept {
    if (window_ != nullptr) DestroyWindow(std::exchange(window_, nullptr));
  }

 private:
  HWND window_ = nullptr;
};

// Owns a font, a brush or another GDI object.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle object) noexcept : object_(object) {}
  GdiObject(GdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ~GdiObject() { reset(); }

  Handle get() const noexcept { return object_; }
  void reset() noexcept {
    if (object_ != nullptr) DeleteObject(std::exchange(object_, nullptr));
  }

 private:
  Handle object_ = nullptr;
};

using FontHandle = GdiObject<HFONT>;
using BrushHandle = GdiObject<HBRUSH>;

// The device context of the whole screen, for as long as the owner lives.
class ScreenDc {
 public:
  ScreenDc() noexcept : dc_(GetDC(nullptr)) {}
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  ~ScreenDc() {
    if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
  }

  HDC get() const noexcept { return dc_; }

 private:
  HDC dc_;
};

// Selects an object into a device context and puts the previous one back on leaving.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace backends::win32

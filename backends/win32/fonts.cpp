// Fonts and measures on the screen.
#include "backends/win32/fonts.h"

#include <string>

namespace backends::win32 {
namespace {

// The live objects' pitch (0 default, 1 variable, 2 fixed) as the system's.
BYTE systemPitch(int pitch) {
  switch (pitch) {
    case 1:
      return VARIABLE_PITCH;
    case 2:
      return FIXED_PITCH;
    default:
      return DEFAULT_PITCH;
  }
}

}  // namespace

FontHandle createFont(const platform::native::FontSpec& font) {
  // A face name longer than the system takes (31 characters and the null) is cut.
  const std::string face = font.name.substr(0, LF_FACESIZE - 1);
  return FontHandle(CreateFontA(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                                font.italic ? TRUE : FALSE, font.underline ? TRUE : FALSE,
                                font.strikeOut ? TRUE : FALSE, static_cast<DWORD>(font.charset),
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                systemPitch(font.pitch), face.c_str()));
}

int screenPixelsPerInch() {
  ScreenDc screen;
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

int textHeight(const platform::native::FontSpec& font) {
  ScreenDc screen;
  FontHandle handle = createFont(font);
  SelectedObject selected(screen.get(), handle.get());
  SIZE size{};
  GetTextExtentPoint32A(screen.get(), "0", 1, &size);
  return size.cy;
}

}  // namespace backends::win32

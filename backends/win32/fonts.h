// Fonts and measures on the screen: a GDI font for a font as the live objects hold it, the
// screen's pixels per inch and the height of "0".
#pragma once

#include "backends/win32/handles.h"
#include "platform/native.h"

namespace backends::win32 {

FontHandle createFont(const platform::native::FontSpec& font);

int screenPixelsPerInch();

// The height in pixels of "0" in the font on the screen.
int textHeight(const platform::native::FontSpec& font);

}  // namespace backends::win32

// The system colours by their Windows index, taken from the application's palette.
#pragma once

#include <QPalette>

#include "platform/native.h"

namespace backends::qt {

// 5 window (the background of text), 8 window text, 15 button face (the background of
// windows), ...; an index that the palette has no counterpart for gives the classic Windows
// value, an unknown index black.
platform::native::Rgb systemColor(const QPalette& palette, int index);

}  // namespace backends::qt

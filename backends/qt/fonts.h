// The Qt font that shows or measures a font of the program.
#pragma once

#include <QFont>

#include "platform/native.h"

namespace backends::qt {

// Face, pixel size, pitch and style of the font; its colour is the palette's business and
// its character set has no counterpart in Qt.
QFont toQFont(const platform::native::FontSpec& fontSpec);

}  // namespace backends::qt

// Colours between the program's 0x00BBGGRR values and Qt's QColor.
#pragma once

#include <QColor>

#include "platform/native.h"

namespace backends::qt {

QColor toQColor(platform::native::Rgb rgb);
// The colour's red, green and blue; its alpha is dropped.
platform::native::Rgb toRgb(const QColor& color);

}  // namespace backends::qt

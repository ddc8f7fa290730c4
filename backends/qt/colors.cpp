// Colours between the program's 0x00BBGGRR values and Qt's QColor.
#include "backends/qt/colors.h"

namespace backends::qt {

QColor toQColor(platform::native::Rgb rgb) {
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

platform::native::Rgb toRgb(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<platform::native::Rgb>(rgb.red()) |
         (static_cast<platform::native::Rgb>(rgb.green()) << 8) |
         (static_cast<platform::native::Rgb>(rgb.blue()) << 16);
}

}  // namespace backends::qt

// The Qt font that shows or measures a font of the program.
#include "backends/qt/fonts.h"

#include <cstdlib>

#include "backends/qt/text_conversion.h"

namespace backends::qt {

QFont toQFont(const platform::native::FontSpec& fontSpec) {
  QFont font(toQString(fontSpec.name));
  // A negative height is the character height, which is Qt's pixel size; a positive one is
  // the cell height, which Qt has no measure for, so it is taken as the pixel size too.
  // Height 0 keeps the toolkit's default size.
  if (fontSpec.height != 0) font.setPixelSize(std::abs(fontSpec.height));
  if (fontSpec.pitch == 2) {
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
  }
  font.setWeight(fontSpec.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(fontSpec.italic);
  font.setUnderline(fontSpec.underline);
  font.setStrikeOut(fontSpec.strikeOut);
  return font;
}

}  // namespace backends::qt

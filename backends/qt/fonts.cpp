// The Qt font that shows or measures a font of the program.
#include "backends/qt/fonts.h"

#include <QStringList>
#include <array>

#include "backends/qt/text_conversion.h"
#include "platform/saturated.h"

namespace backends::qt {
namespace {

struct StandIn {
  const char* face;
  const char* standIn;
};

// Faces of the program's own texts that Linux rarely has, and the installed face that shows
// them at their own width and height. "MS Sans Serif" is narrow: the buttons' captions were
// measured in it, and a common wide face such as DejaVu Sans fills or clips them. DejaVu Sans
// Condensed (fonts-dejavu-extra) fits them with a margin and keeps the cell height that the
// window measures, 13 pixels at 11.
constexpr std::array<StandIn, 1> kStandIns = {{{"MS Sans Serif", "DejaVu Sans Condensed"}}};

// The face itself first, so that a system that has it shows it; then its stand-in.
QStringList familiesFor(const QString& face) {
  for (const StandIn& entry : kStandIns) {
    if (face.compare(QLatin1String(entry.face), Qt::CaseInsensitive) == 0) {
      return {face, QString::fromLatin1(entry.standIn)};
    }
  }
  return {face};
}

}  // namespace

QFont toQFont(const platform::native::FontSpec& fontSpec) {
  QFont font;
  font.setFamilies(familiesFor(toQString(fontSpec.name)));
  // A negative height is the character height, which is Qt's pixel size; a positive one is
  // the cell height, which Qt has no measure for, so it is taken as the pixel size too.
  // Height 0 keeps the toolkit's default size; INT_MIN, whose size passes int, is the largest.
  if (fontSpec.height != 0) {
    font.setPixelSize(fontSpec.height < 0 ? platform::saturatedNegation(fontSpec.height)
                                          : fontSpec.height);
  }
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

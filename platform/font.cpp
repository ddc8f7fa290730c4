// TFont: values that report their changes, and the font as a peer takes it.
#include "platform/font.h"

#include "platform/application.h"
#include "platform/color_to_rgb.h"
#include "platform/mul_div.h"
#include "platform/saturated.h"

namespace platform {
namespace {

// Setters compare first and call the change callback only after a differing value is stored, so
// the callback reads the new state. Size has no field: it is computed from the height and the
// pixels per inch. A peer receives a flat copy, with the style set split into flags and the colour
// resolved to RGB.
constexpr int kPointsPerInch = 72;
constexpr int kDefaultPixelsPerInch = 96;

int screenPixelsPerInch() {
  TApplication* application = Application();
  return application != nullptr ? application->backend().screenPixelsPerInch()
                                : kDefaultPixelsPerInch;
}

}  // namespace

TFont::TFont() : TFont(screenPixelsPerInch()) {}

TFont::TFont(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {}

void TFont::changed() {
  if (onChange_) onChange_();
}

void TFont::SetCharset(int charset) {
  if (charset == charset_) return;
  charset_ = charset;
  changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  changed();
}

void TFont::SetName(std::string name) {
  // Cutting comes before the comparison, so setting the same 40-character name twice reports one
  // change.
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  if (name == name_) return;
  name_ = std::move(name);
  changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  changed();
}

int TFont::Size() const {
  // At 96 pixels per inch, height -11 gives -8.25 and so size 8; a positive cell height gives a
  // negative size.
  return saturatedNegation(MulDiv(height_, kPointsPerInch, pixelsPerInch_));
}

void TFont::SetSize(int size) {
  SetHeight(saturatedNegation(MulDiv(size, pixelsPerInch_, kPointsPerInch)));
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  changed();
}

void TFont::Assign(const TFont& source) {
  // The pixels per inch and the callback stay the target's own, so the size may differ afterwards:
  // height -16 is 12 points at 96 but 8 at 144.
  if (&source == this || source == *this) return;
  // Fields are written directly because the setters would call back for each value, showing a
  // half-copied font.
  name_ = source.name_;
  height_ = source.height_;
  pitch_ = source.pitch_;
  style_ = source.style_;
  charset_ = source.charset_;
  color_ = source.color_;
  changed();
}

bool TFont::operator==(const TFont& other) const {
  return charset_ == other.charset_ && color_ == other.color_ && height_ == other.height_ &&
         name_ == other.name_ && pitch_ == other.pitch_ && style_ == other.style_;
}

native::FontSpec fontSpecOf(const TFont& font, const native::Backend& backend) {
  native::FontSpec fontSpec;
  fontSpec.name = font.Name();
  fontSpec.height = font.Height();
  fontSpec.charset = font.Charset();
  fontSpec.pitch = static_cast<int>(font.Pitch());
  // Style 5, for instance, is bits 0 and 2: bold and underline.
  fontSpec.bold = (font.Style() & memberBit(fsBold)) != 0;
  fontSpec.italic = (font.Style() & memberBit(fsItalic)) != 0;
  fontSpec.underline = (font.Style() & memberBit(fsUnderline)) != 0;
  fontSpec.strikeOut = (font.Style() & memberBit(fsStrikeOut)) != 0;
  fontSpec.color = ColorToRGB(font.Color(), backend);
  return fontSpec;
}

}  // namespace platform

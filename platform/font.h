// TFont: the font of a control or of the font dialog, which tells its owner of every change.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/graphics_types.h"
#include "platform/native.h"
#include "platform/persistent.h"

namespace platform {

class TFont : public TPersistent {
 public:
  // The longest face name a font keeps.
  static constexpr std::size_t kMaxNameLength = 31;

  // The font a control starts with: DEFAULT_CHARSET, clWindowText, height -11, "MS Sans
  // Serif", no style, default pitch. Its pixels per inch are the screen's (96 when no
  // application object exists).
  TFont();
  explicit TFont(int pixelsPerInch);

  std::string_view ClassName() const override { return "TFont"; }

  int Charset() const { return charset_; }
  void SetCharset(int charset);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // Negative: the character height in pixels; positive: the cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  const std::string& Name() const { return name_; }
  // Keeps the first kMaxNameLength characters.
  void SetName(std::string name);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  // In points: -MulDiv(Height, 72, PixelsPerInch); setting it sets Height to
  // -MulDiv(size, PixelsPerInch, 72). A negation beyond int (of INT_MIN) gives INT_MAX.
  int Size() const;
  void SetSize(int size);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);

  int PixelsPerInch() const { return pixelsPerInch_; }

  // Takes face, height, pitch, style and character set, then colour, of the source; the
  // change callback runs once when anything differed.
  void Assign(const TFont& source);
  bool operator==(const TFont& other) const;

  // Called after every change of a value; a value set again unchanged calls nothing.
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void changed();

  int charset_ = kDefaultCharset;
  TColor color_ = clWindowText;
  int height_ = -11;
  std::string name_ = "MS Sans Serif";
  TFontPitch pitch_ = fpDefault;
  TFontStyles style_ = 0;
  int pixelsPerInch_;
  std::function<void()> onChange_;
};

// The font as a peer shows and measures it, its colour as RGB on the backend's screen.
native::FontSpec fontSpecOf(const TFont& font, const native::Backend& backend);

}  // namespace platform

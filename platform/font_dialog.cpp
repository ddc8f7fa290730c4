// TFontDialog: the logical font from its font, and its font updated from the choice.
#include "platform/font_dialog.h"

#include "platform/color_to_rgb.h"
#include "platform/current_backend.h"

namespace platform {

// Execute turns the font into a request, runs the backend's dialog on it and writes the answer
// back through the font's setters. The same request then serves applyAnswer as the record of which
// face was shown. Without an answer the font stays untouched.
TFontDialog::TFontDialog() : font_(std::make_unique<TFont>()) {}

native::FontDialogRequest TFontDialog::request(const native::Backend& backend) const {
  native::FontDialogRequest request;
  const TFontStyles style = font_->Style();
  request.font.faceName = font_->Name();
  request.font.height = font_->Height();
  request.font.weight = (style & memberBit(fsBold)) != 0 ? kBoldWeight : kNormalWeight;
  request.font.italic = (style & memberBit(fsItalic)) != 0;
  request.font.underline = (style & memberBit(fsUnderline)) != 0;
  request.font.strikeOut = (style & memberBit(fsStrikeOut)) != 0;
  request.font.charset = font_->Charset();
  request.color = ColorToRGB(font_->Color(), backend);
  request.screenFonts = device_ != fdPrinter;
  // fdEffects has ordinal 2, so the initial options value 4 turns the effects on.
  request.effects = (options_ & (1u << fdEffects)) != 0;
  request.enableHook = true;
  request.minSize = minFontSize_;
  request.maxSize = maxFontSize_;
  return request;
}

bool TFontDialog::Execute() {
  native::Backend& backend = currentBackend();
  const native::FontDialogRequest shown = request(backend);
  std::optional<native::FontDialogAnswer> answer = backend.runFontDialog(shown);
  if (!answer) return false;
  applyAnswer(shown, *answer, backend);
  return true;
}

void TFontDialog::applyAnswer(const native::FontDialogRequest& request,
                              const native::FontDialogAnswer& answer,
                              const native::Backend& backend) {
  const native::LogFont& chosen = answer.font;
  // Going from "Arial" to "arial" is not another face, though SetName still stores the new
  // spelling.
  const bool otherFace =
      backend.lowerCase(chosen.faceName) != backend.lowerCase(request.font.faceName);
  // Each setter reports separately, so one answer can run the font's callback up to five times,
  // the earlier ones with later values still old.
  font_->SetName(chosen.faceName);
  font_->SetHeight(chosen.height);
  if (answer.scriptChanged || otherFace) font_->SetCharset(chosen.charset);
  TFontStyles style = 0;
  // A weight of 600 becomes bold and is requested as 700 next time.
  if (chosen.weight > kNormalWeight) style |= memberBit(fsBold);
  if (chosen.italic) style |= memberBit(fsItalic);
  if (chosen.underline) style |= memberBit(fsUnderline);
  if (chosen.strikeOut) style |= memberBit(fsStrikeOut);
  font_->SetStyle(style);
  // Unless the colour was changed, a system colour such as clWindowText survives instead of
  // turning into fixed RGB; the mask keeps the top byte clear.
  if (answer.colorChanged) font_->SetColor(static_cast<TColor>(answer.color & 0x00FFFFFFu));
}

}  // namespace platform

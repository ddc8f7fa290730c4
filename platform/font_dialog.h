// TFontDialog: the font dialog, which keeps its own font and updates it from the choice.
#pragma once

#include <memory>
#include <string_view>

#include "platform/common_dialog.h"
#include "platform/font.h"
#include "platform/native.h"

namespace platform {

enum TFontDialogDevice : int { fdScreen, fdPrinter, fdBoth };
enum TFontDialogOption : int {
  fdAnsiOnly,
  fdTrueTypeOnly,
  fdEffects,
  fdFixedPitchOnly,
  fdForceFontExist,
  fdNoFaceSel,
  fdNoOEMFonts,
  fdNoSimulations,
  fdNoSizeSel,
  fdNoStyleSel,
  fdNoVectorFonts,
  fdShowHelp,
  fdWysiwyg,
  fdLimitSize,
  fdScalableOnly,
  fdApplyButton
};
// A set of TFontDialogOption (bit i: member i).
using TFontDialogOptions = unsigned;

class TFontDialog : public TCommonDialog {
 public:
  // The weight of a bold font as the dialog takes it; a chosen weight above kNormalWeight
  // counts as bold.
  static constexpr int kBoldWeight = 700;
  static constexpr int kNormalWeight = 400;

  TFontDialog();

  std::string_view ClassName() const override { return "TFontDialog"; }

  // "MS Sans Serif", height -11, regular at first; the last confirmed font afterwards.
  TFont& Font() const { return *font_; }
  TFontDialogDevice Device() const { return device_; }
  void SetDevice(TFontDialogDevice value) { device_ = value; }
  int MinFontSize() const { return minFontSize_; }
  void SetMinFontSize(int value) { minFontSize_ = value; }
  int MaxFontSize() const { return maxFontSize_; }
  void SetMaxFontSize(int value) { maxFontSize_ = value; }
  TFontDialogOptions Options() const { return options_; }
  void SetOptions(TFontDialogOptions value) { options_ = value; }

  // The request that Execute hands to the backend: the font as a logical font, its colour
  // as RGB on the backend's screen.
  native::FontDialogRequest request(const native::Backend& backend) const;
  // On confirmation the font takes, in this order: the face; the height; the character set
  // only when the script was changed or the face differs (ignoring case) from the one shown
  // at opening; the style (bold for a weight above 400, italic, underline, strike-out); the
  // colour only when it was changed. The pitch never changes.
  bool Execute() override;
  // The same update from an answer to a request.
  void applyAnswer(const native::FontDialogRequest& request, const native::FontDialogAnswer& answer,
                   const native::Backend& backend);

 private:
  std::unique_ptr<TFont> font_;
  TFontDialogDevice device_ = fdScreen;
  int minFontSize_ = 0;
  int maxFontSize_ = 0;
  TFontDialogOptions options_ = 1u << fdEffects;
};

}  // namespace platform

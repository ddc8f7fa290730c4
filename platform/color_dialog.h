// TColorDialog: the colour dialog, which remembers its colour and 16 custom colours.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/common_dialog.h"
#include "platform/graphics_types.h"
#include "platform/native.h"

namespace platform {

enum TColorDialogOption : int {
  cdFullOpen,
  cdPreventFullOpen,
  cdShowHelp,
  cdSolidColor,
  cdAnyColor
};
// A set of TColorDialogOption (bit i: member i).
using TColorDialogOptions = unsigned;

class TColorDialog : public TCommonDialog {
 public:
  // The value of a custom colour slot that holds no colour.
  static constexpr std::uint32_t kUndefinedCustomColor = 0xFFFFFFFF;
  using CustomColorList = std::array<std::uint32_t, 16>;

  TColorDialog();

  std::string_view ClassName() const override { return "TColorDialog"; }

  // Black at first; the last confirmed colour afterwards.
  TColor Color() const { return color_; }
  void SetColor(TColor value) { color_ = value; }
  const CustomColorList& CustomColors() const { return customColors_; }
  void SetCustomColors(const CustomColorList& value) { customColors_ = value; }
  TColorDialogOptions Options() const { return options_; }
  void SetOptions(TColorDialogOptions value) { options_ = value; }

  // The request that Execute hands to the backend (the colour as RGB on its screen).
  native::ColorDialogRequest request(const native::Backend& backend) const;
  // On confirmation Color becomes the chosen RGB colour and the 16 custom colours are kept.
  bool Execute() override;

 private:
  TColor color_ = clBlack;
  CustomColorList customColors_;
  TColorDialogOptions options_ = 0;
};

}  // namespace platform

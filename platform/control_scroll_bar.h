// TControlScrollBar: one of the two scroll bars of a scrolling window.
#pragma once

#include <string_view>

#include "platform/graphics_types.h"
#include "platform/persistent.h"

namespace platform {

// Keeps the settings of one scroll bar, tied at construction to one window and one kind that no
// setter changes. Apart from the colour pair, the setters store what they are given, with no range
// check and no notice to the window. Colour and ParentColor share a rule, so their setters touch
// each other's field.
class TScrollingWinControl;

enum class TScrollBarKind { sbHorizontal, sbVertical };

class TControlScrollBar : public TPersistent {
 public:
  TControlScrollBar(TScrollingWinControl& control, TScrollBarKind kind)
      : control_(control), kind_(kind) {}

  std::string_view ClassName() const override { return "TControlScrollBar"; }

  // The window that the scroll bar belongs to (its AutoScroll decides whether Range is stored).
  TScrollingWinControl& Control() const { return control_; }
  TScrollBarKind Kind() const { return kind_; }

  int ButtonSize() const { return buttonSize_; }
  void SetButtonSize(int value) { buttonSize_ = value; }
  // Setting another colour clears ParentColor; ParentColor True takes clBtnHighlight again.
  TColor Color() const { return color_; }
  // An equal colour returns before the flag is touched: on a new bar, setting clBtnHighlight
  // leaves ParentColor True.
  void SetColor(TColor color);
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = value; }
  int Margin() const { return margin_; }
  void SetMargin(int value) { margin_ = value; }
  bool ParentColor() const { return parentColor_; }
  // False clears the flag alone and keeps the present colour.
  void SetParentColor(bool value);
  int Position() const { return position_; }
  void SetPosition(int value) { position_ = value; }
  int Range() const { return range_; }
  void SetRange(int value) { range_ = value; }
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool value) { smooth_ = value; }
  int Size() const { return size_; }
  void SetSize(int value) { size_ = value; }
  TScrollBarStyle Style() const { return style_; }
  void SetStyle(TScrollBarStyle value) { style_ = value; }
  int ThumbSize() const { return thumbSize_; }
  void SetThumbSize(int value) { thumbSize_ = value; }
  bool Tracking() const { return tracking_; }
  void SetTracking(bool value) { tracking_ = value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }

 private:
  // Held by reference, so the window must outlive any use of Control().
  TScrollingWinControl& control_;
  TScrollBarKind kind_;
  int buttonSize_ = 0;
  // Must agree with parentColor_ below: a bar that starts with ParentColor True shows
  // clBtnHighlight, as SetParentColor(true) would set it.
  TColor color_ = clBtnHighlight;
  int increment_ = 8;
  int margin_ = 0;
  bool parentColor_ = true;
  int position_ = 0;
  int range_ = 0;
  bool smooth_ = false;
  int size_ = 0;
  TScrollBarStyle style_ = ssRegular;
  int thumbSize_ = 0;
  bool tracking_ = false;
  bool visible_ = true;
};

}  // namespace platform

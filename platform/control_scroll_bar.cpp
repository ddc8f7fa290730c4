// TControlScrollBar: the colour and its ParentColor switch.
#include "platform/control_scroll_bar.h"

namespace platform {

void TControlScrollBar::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  parentColor_ = false;
}

void TControlScrollBar::SetParentColor(bool value) {
  parentColor_ = value;
  if (value) color_ = clBtnHighlight;
}

}  // namespace platform

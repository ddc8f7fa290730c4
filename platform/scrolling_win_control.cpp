// TScrollingWinControl: its two scroll bars.
#include "platform/scrolling_win_control.h"

namespace platform {

TScrollingWinControl::TScrollingWinControl()
    : horzScrollBar_(std::make_unique<TControlScrollBar>(*this, TScrollBarKind::sbHorizontal)),
      vertScrollBar_(std::make_unique<TControlScrollBar>(*this, TScrollBarKind::sbVertical)) {}

}  // namespace platform

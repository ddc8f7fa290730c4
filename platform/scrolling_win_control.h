// TScrollingWinControl: a window control with two scroll bars that can scroll its controls.
#pragma once

#include <memory>
#include <string_view>

#include "platform/control_scroll_bar.h"
#include "platform/win_control.h"

namespace platform {

class TScrollingWinControl : public TWinControl {
 public:
  TScrollingWinControl();

  std::string_view ClassName() const override { return "TScrollingWinControl"; }

  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value) { autoScroll_ = value; }
  TControlScrollBar& HorzScrollBar() const { return *horzScrollBar_; }
  TControlScrollBar& VertScrollBar() const { return *vertScrollBar_; }

 private:
  bool autoScroll_ = true;
  std::unique_ptr<TControlScrollBar> horzScrollBar_;
  std::unique_ptr<TControlScrollBar> vertScrollBar_;
};

}  // namespace platform

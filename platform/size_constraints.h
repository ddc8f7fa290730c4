// TSizeConstraints: the smallest and largest size that a control may take.
#pragma once

#include <string_view>

#include "platform/persistent.h"

namespace platform {

// 0 means no limit. The values are kept; nothing here enforces them on the control.
class TSizeConstraints : public TPersistent {
 public:
  std::string_view ClassName() const override { return "TSizeConstraints"; }

  int MaxHeight() const { return maxHeight_; }
  void SetMaxHeight(int value) { maxHeight_ = value; }
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int value) { maxWidth_ = value; }
  int MinHeight() const { return minHeight_; }
  void SetMinHeight(int value) { minHeight_ = value; }
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int value) { minWidth_ = value; }

 private:
  int maxHeight_ = 0;
  int maxWidth_ = 0;
  int minHeight_ = 0;
  int minWidth_ = 0;
};

}  // namespace platform

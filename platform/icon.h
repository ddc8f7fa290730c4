// TIcon: the window's own icon; the program gives its window none.
#pragma once

#include <string_view>

#include "platform/persistent.h"

namespace platform {

class TIcon : public TPersistent {
 public:
  std::string_view ClassName() const override { return "TIcon"; }

  // The icon never holds an image here, so the window shows the application's icon.
  bool HasImage() const { return false; }
};

}  // namespace platform

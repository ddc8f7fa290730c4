// TMenuItem: a menu entry, the one class that a reading may create by its name alone.
#pragma once

#include <string_view>

#include "platform/component.h"

namespace streaming {

// Holds nothing beyond a component's name and tag; the program shows no menus.
class TMenuItem : public platform::TComponent {
 public:
  std::string_view ClassName() const override { return "TMenuItem"; }
};

}  // namespace streaming

// TForm: the form class that the program's windows derive from.
#pragma once

#include <string_view>

#include "platform/custom_form.h"

namespace platform {

class TForm : public TCustomForm {
 public:
  std::string_view ClassName() const override { return "TForm"; }
};

}  // namespace platform

// TCommonDialog: the base of the non-visual dialog components.
#pragma once

#include <string_view>

#include "platform/component.h"
#include "platform/event_property.h"

namespace platform {

// A dialog component has no control of its own; its design position (DesignLeft, DesignTop)
// only places its icon at design time.
class TCommonDialog : public TComponent {
 public:
  std::string_view ClassName() const override { return "TCommonDialog"; }

  // Has no effect on the dialog shown.
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value) { ctl3D_ = value; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }

  PRU_EVENT_PROPERTY(OnClose)
  PRU_EVENT_PROPERTY(OnShow)

  // Runs the dialog modally; false when the user cancels or the system's call fails.
  virtual bool Execute() = 0;

 private:
  bool ctl3D_ = true;
  int helpContext_ = 0;
};

}  // namespace platform

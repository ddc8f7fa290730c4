// TColorDialog: the request from its colour and custom colours, and the answer kept.
#include "platform/color_dialog.h"

#include "platform/color_to_rgb.h"
#include "platform/current_backend.h"

namespace platform {

TColorDialog::TColorDialog() {
  // The array member has no initializer of its own, so without this the 16 slots would start with
  // indeterminate values.
  customColors_.fill(kUndefinedCustomColor);
}

native::ColorDialogRequest TColorDialog::request(const native::Backend& backend) const {
  native::ColorDialogRequest request;
  request.color = ColorToRGB(color_, backend);
  request.customColors = customColors_;
  request.rgbInit = true;
  request.enableHook = true;
  return request;
}

bool TColorDialog::Execute() {
  native::Backend& backend = currentBackend();
  std::optional<native::ColorDialogAnswer> answer = backend.runColorDialog(request(backend));
  // A dialog that gives no answer leaves both the colour and the custom colours as they were.
  if (!answer) return false;
  // Only the three colour bytes (0x00BBGGRR) are kept, so a confirmed choice replaces a system
  // colour by plain RGB.
  color_ = static_cast<TColor>(answer->color & 0x00FFFFFFu);
  customColors_ = answer->customColors;
  return true;
}

}  // namespace platform

// ColorToRGB: the RGB value that a colour stands for on the screen of a backend.
#pragma once

#include "platform/graphics_types.h"
#include "platform/native.h"

namespace platform {

// A system colour becomes the backend's value for its index; any other colour keeps its low
// three bytes (0x00BBGGRR).
native::Rgb ColorToRGB(TColor color, const native::Backend& backend);

}  // namespace platform

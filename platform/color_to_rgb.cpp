// ColorToRGB: system colours through the backend, RGB colours as they are.
#include "platform/color_to_rgb.h"

#include <cstdint>

namespace platform {

native::Rgb ColorToRGB(TColor color, const native::Backend& backend) {
  const auto bits = static_cast<std::uint32_t>(color);
  if (isSystemColor(color)) return backend.systemColor(static_cast<int>(bits & 0xFFu));
  return bits & 0x00FFFFFFu;
}

}  // namespace platform

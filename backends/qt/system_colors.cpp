// The system colours by their Windows index, taken from the application's palette.
#include "backends/qt/system_colors.h"

#include <array>
#include <optional>

#include "backends/qt/colors.h"

namespace backends::qt {
namespace {

struct SystemColor {
  std::optional<QPalette::ColorRole> role;
  QPalette::ColorGroup group;
  platform::native::Rgb fallback;  // the classic Windows value, 0x00BBGGRR
};

constexpr QPalette::ColorGroup kActive = QPalette::Active;
constexpr std::nullopt_t kNone = std::nullopt;

const std::array<SystemColor, 31> kSystemColors = {{
    {kNone, kActive, 0xC8C8C8},                      // 0 scroll bar
    {kNone, kActive, 0xA56E3A},                      // 1 desktop
    {QPalette::Highlight, kActive, 0x6A240A},        // 2 active caption
    {kNone, kActive, 0x808080},                      // 3 inactive caption
    {QPalette::Window, kActive, 0xC8D0D4},           // 4 menu
    {QPalette::Base, kActive, 0xFFFFFF},             // 5 window
    {QPalette::Shadow, kActive, 0x000000},           // 6 window frame
    {QPalette::WindowText, kActive, 0x000000},       // 7 menu text
    {QPalette::Text, kActive, 0x000000},             // 8 window text
    {QPalette::HighlightedText, kActive, 0xFFFFFF},  // 9 caption text
    {QPalette::Window, kActive, 0xC8D0D4},           // 10 active border
    {QPalette::Window, kActive, 0xC8D0D4},           // 11 inactive border
    {QPalette::Dark, kActive, 0x808080},             // 12 application workspace
    {QPalette::Highlight, kActive, 0x6A240A},        // 13 highlight
    {QPalette::HighlightedText, kActive, 0xFFFFFF},  // 14 highlight text
    {QPalette::Window, kActive, 0xC8D0D4},           // 15 button face
    {QPalette::Dark, kActive, 0x808080},             // 16 button shadow
    {QPalette::Text, QPalette::Disabled, 0x808080},  // 17 grey text
    {QPalette::ButtonText, kActive, 0x000000},       // 18 button text
    {kNone, kActive, 0xC8D0D4},                      // 19 inactive caption text
    {QPalette::Light, kActive, 0xFFFFFF},            // 20 button highlight
    {QPalette::Shadow, kActive, 0x404040},           // 21 3D dark shadow
    {QPalette::Midlight, kActive, 0xC8D0D4},         // 22 3D light
    {QPalette::ToolTipText, kActive, 0x000000},      // 23 tool tip text
    {QPalette::ToolTipBase, kActive, 0xE1FFFF},      // 24 tool tip background
    {kNone, kActive, 0x000000},                      // 25 (none)
    {QPalette::Link, kActive, 0x800000},             // 26 hot-tracked item
    {kNone, kActive, 0xF0CAA6},                      // 27 active caption gradient
    {kNone, kActive, 0xC0C0C0},                      // 28 inactive caption gradient
    {QPalette::Highlight, kActive, 0xC56A31},        // 29 menu highlight
    {QPalette::Window, kActive, 0xC8D0D4},           // 30 menu bar
}};

}  // namespace

platform::native::Rgb systemColor(const QPalette& palette, int index) {
  if (index < 0 || index >= static_cast<int>(kSystemColors.size())) return 0;
  const SystemColor& entry = kSystemColors[static_cast<std::size_t>(index)];
  if (!entry.role) return entry.fallback;
  return toRgb(palette.color(entry.group, *entry.role));
}

}  // namespace backends::qt

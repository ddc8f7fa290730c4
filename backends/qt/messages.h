// The texts of the Qt backend: its faults at start-up, a dialog without the descriptors it
// needs, and the labels it gives the font dialog.
#pragma once

#include <string_view>

namespace backends::qt {

// Start-up without a display: "<display>: cannot open display", or what was tried.
inline constexpr std::string_view kCannotOpenDisplay = ": cannot open display";
inline constexpr std::string_view kNoDisplayNamed = "DISPLAY and WAYLAND_DISPLAY are not set";
inline constexpr std::string_view kNoQApplication = "The Qt backend needs a QApplication";

// A dialog with too few file descriptors left for it: for the process, for the system.
inline constexpr std::string_view kTooManyOpenFiles = "Too many open files";
inline constexpr std::string_view kTooManyOpenFilesInSystem = "Too many open files in system";

// The font dialog's entry for a character set that has no name of its own; %1 is its number.
inline constexpr char kCharacterSetNumber[] = "Character set %1";

}  // namespace backends::qt

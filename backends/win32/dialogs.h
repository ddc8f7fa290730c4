// The common dialogs of the system: open and save, colour and font, each modal for the whole
// application and owned by the application's hidden window. Their placing hook centres each on
// the work area of the screen that holds the main window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/native.h"

namespace backends::win32 {

// GetOpenFileNameA or GetSaveFileNameA; the full path confirmed, or nothing on cancel or
// when the system's call fails (a name that does not fit the buffer, for one).
std::optional<std::string> runFileDialog(HWND owner, HWND mainWindow,
                                         const platform::native::FileDialogRequest& request);

// ChooseColorA; the colour and the 16 custom colours confirmed, or nothing.
std::optional<platform::native::ColorDialogAnswer> runColorDialog(
    HWND owner, HWND mainWindow, const platform::native::ColorDialogRequest& request);

// ChooseFontA; the logical font and colour confirmed, and whether the user changed the
// script or the colour selection, or nothing.
std::optional<platform::native::FontDialogAnswer> runFontDialog(
    HWND owner, HWND mainWindow, const platform::native::FontDialogRequest& request);

}  // namespace backends::win32

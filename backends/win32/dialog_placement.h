// The placing hook's one job: a common dialog opens centred on the screen that holds the main
// window, where the user looks, rather than by the hidden window that owns it.
#pragma once

#include <windows.h>

namespace backends::win32 {

// Moves the dialog (its size unchanged) to the middle of the work area of the monitor that
// holds the window; a dialog larger than the work area keeps its top-left corner on it.
void centreOnWorkArea(HWND dialog, HWND window);

}  // namespace backends::win32

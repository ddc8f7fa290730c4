// A control's account for screen readers under a name of the program's: the system's own
// account of the control, with that name in place of the one the system would find.
#pragma once

#include <windows.h>

#include <optional>

namespace backends::win32 {

// The answer to WM_GETOBJECT for the control's client object (OBJID_CLIENT): the system's
// accessible object of the control, but named `name`. Nothing when the system gives no such
// object; the caller then lets the system answer the message itself.
std::optional<LRESULT> answerAccessibleObject(HWND control, WPARAM flags, const wchar_t* name);

}  // namespace backends::win32

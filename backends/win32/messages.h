// The texts of the Win32 backend's faults: windows and controls that the system did not make.
#pragma once

#include <string_view>

namespace backends::win32 {

inline constexpr std::string_view kCannotCreateApplicationWindow =
    "Cannot create the application window";
inline constexpr std::string_view kCannotCreateWindow = "Cannot create the window";
// %s is the control's window class.
inline constexpr std::string_view kCannotCreateControl = "Cannot create a control of class %s";
// %s is the window class.
inline constexpr std::string_view kCannotRegisterClass = "Cannot register the window class %s";

}  // namespace backends::win32

// The texts of the platform's faults: every message its exceptions carry is made from these.
#pragma once

#include <string_view>

namespace platform {

// The file routines; %s is the file's name.
inline constexpr std::string_view kCannotOpenFile = "Cannot open file %s";
inline constexpr std::string_view kCannotCreateFile = "Cannot create file %s";
inline constexpr std::string_view kNoEnd = "File %s does not end within 64 MiB";
inline constexpr std::string_view kStreamReadError = "Stream read error";
inline constexpr std::string_view kStreamWriteError = "Stream write error";
// The cause that a file failure carries when the process ran out of descriptors.
inline constexpr std::string_view kTooManyOpenFiles = "Too many open files";

// A second component of one name under one owner; %s is the name.
inline constexpr std::string_view kComponentExists = "A component named %s already exists";

// Application() asked for before the application object exists.
inline constexpr std::string_view kNoApplication = "The application object does not exist";

// A form told to focus itself, or a control that cannot take the focus.
inline constexpr std::string_view kCannotFocusWindow =
    "Cannot focus a disabled or invisible window";

// An index outside a string list; %d is the index.
inline constexpr std::string_view kListIndexOutOfBounds = "List index out of bounds (%d)";

}  // namespace platform

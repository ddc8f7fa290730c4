// The failures of the file routines, raised with their messages, for every system's routines.
#pragma once

#include <string>

namespace platform {

// EFCreateError "Cannot create file %s" with the name.
[[noreturn]] void raiseCannotCreate(const std::string& name);
// EFOpenError "Cannot open file %s" with the name.
[[noreturn]] void raiseCannotOpen(const std::string& name);
// EReadError "File %s does not end within 64 MiB" with the name: a file of unknown size that
// goes on past the most that is read of it.
[[noreturn]] void raiseNoEnd(const std::string& name);
// EReadError "Stream read error".
[[noreturn]] void raiseReadError();
// EWriteError "Stream write error".
[[noreturn]] void raiseWriteError();

}  // namespace platform

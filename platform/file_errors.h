// The failures of the file routines, raised with their messages, for every system's routines.
#pragma once

#include <string>
#include <string_view>

#include "platform/exception.h"

namespace platform {

// What the system said of a failure, where the user can do something about it beyond what
// the program's own message tells: the process ran out of file descriptors.
enum class FileCause { Unknown, TooManyOpenFiles };

// EFCreateError "Cannot create file %s" with the name.
[[noreturn]] void raiseCannotCreate(const std::string& name, FileCause cause = FileCause::Unknown);
// EFOpenError "Cannot open file %s" with the name.
[[noreturn]] void raiseCannotOpen(const std::string& name, FileCause cause = FileCause::Unknown);
// EReadError "File %s does not end within 64 MiB" with the name: a file of unknown size that
// goes on past the most that is read of it.
[[noreturn]] void raiseNoEnd(const std::string& name);
// EReadError "Stream read error".
[[noreturn]] void raiseReadError();
// EWriteError "Stream write error".
[[noreturn]] void raiseWriteError();

// The cause that a failure of the file routines carries besides its message, in the system's
// words ("Too many open files"); empty for any other failure.
std::string_view causeOf(const Exception& fault);

}  // namespace platform

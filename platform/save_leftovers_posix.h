// Removing what saves of a file left behind when they were killed, and nothing else.
#pragma once

#ifndef _WIN32

#include <cstddef>
#include <string>

namespace platform {

// Removes the temporaries of the file that saves left behind when they ended before renaming
// them (killed, or the machine stopped), and nothing else: only names of this file's exact
// form, only regular files of this user, and only those that no save holds locked, whatever
// process or namespace it runs in. Where the file system keeps no locks, nothing is removed.
// Failures are ignored: a leftover costs only its room.
void removeLeftovers(int folder, const std::string& base, std::size_t nameLimit);

}  // namespace platform

#endif  // _WIN32

// Copying a file's extended attributes, and so its ACLs, onto the file that replaces it.
#pragma once

#ifndef _WIN32

namespace platform {

// Gives the copy exactly the extended attributes of the original (and so its ACLs): its own
// values, and none that the original lacks. False when any of them cannot be read or given.
bool copyAttributes(int original, int copy);

}  // namespace platform

#endif  // _WIN32

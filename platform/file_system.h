// Reading a whole file and replacing a file whole: the program's only contact with files.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The whole content of the file, byte for byte. The name goes to the system exactly as
// given. EFOpenError "Cannot open file %s" with the name when it cannot be opened (missing,
// a folder, no permission).
std::string readWholeFile(const std::string& name);

// Makes the file hold exactly the bytes, whole or not at all: the previous file stays
// untouched whenever this fails. A symbolic link is followed and stays a link; a device is
// written in place. EFCreateError "Cannot create file %s" with the name when the file cannot
// be created or replaced, EWriteError "Stream write error" when not all bytes reach it.
void replaceFile(const std::string& name, std::string_view bytes);

}  // namespace platform

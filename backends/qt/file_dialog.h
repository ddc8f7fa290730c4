// The open and save dialogs.
#pragma once

#include <optional>
#include <string>

#include "platform/native.h"

namespace backends::qt {

// The name the user confirmed, as the file system's bytes, exactly as confirmed; nothing on
// cancel or when the name does not fit the request's buffer. EOutOfMemory, and no dialog,
// when the process has no room for the threads that the dialog starts; "Too many open
// files", and no dialog, when it has too few descriptors left for them and the dialog.
std::optional<std::string> runFileDialog(const platform::native::FileDialogRequest& request);

}  // namespace backends::qt

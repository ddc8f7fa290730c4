// The error box: a caption, a text, the error icon and one OK button, modal for the whole
// application.
#pragma once

#include <string_view>

namespace backends::qt {

// With too few descriptors left for a window (see descriptor_room.h), the caption and the
// text go to the standard error as one line instead, and nothing waits for the user.
void runErrorBox(std::string_view caption, std::string_view text);

}  // namespace backends::qt

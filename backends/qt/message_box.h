// The error box: a caption, a text, the error icon and one OK button, modal for the whole
// application.
#pragma once

#include <string_view>

namespace backends::qt {

void runErrorBox(std::string_view caption, std::string_view text);

}  // namespace backends::qt

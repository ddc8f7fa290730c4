// The lower-casing of Windows-1252 text, as the system does it for single-byte text.
#pragma once

#include <string>

namespace backends::qt {

std::string windows1252LowerCase(std::string text);

}  // namespace backends::qt

// Reads property text into a checked tree, or raises EParserError / EConvertError.
#pragma once

#include <string_view>

#include "streaming/tree.h"

namespace streaming {

// Reads one whole object block. Nothing is returned unless the whole block is well formed.
ObjectBlock readPropertyText(std::string_view text);

}  // namespace streaming

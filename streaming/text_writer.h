// Writes a tree as property text: the writer's layout, CR LF after every line, 7-bit ASCII.
#pragma once

#include <string>

#include "streaming/tree.h"

namespace streaming {

std::string writePropertyText(const ObjectBlock& root);
// Appends to out, for callers that reuse one buffer.
void appendPropertyText(std::string& out, const ObjectBlock& root);

}  // namespace streaming

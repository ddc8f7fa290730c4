// Lines of ANSI text as a list value of Unicode texts, and back, for the defined properties that
// hold lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "streaming/tree.h"

namespace streaming {

// The list of the lines, each a text.
List listOfLines(const std::vector<std::string>& lines);

// The lines of a list whose every item is a text; nothing for another value or another item.
std::optional<std::vector<std::string>> linesOfList(const Value& value);

}  // namespace streaming

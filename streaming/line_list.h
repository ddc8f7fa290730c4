// Lines of ANSI text as a list value of Unicode texts, and back, for the defined properties that
// hold lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>
#include "streaming/proptext_names.h"

namespace streaming {

// The list of the lines, each a text.
List listOfLines(const std::vector<std::string>& lines);

// The lines of a list whose every item is a text; nothing for another value or another item.
std::optional<std::vector<std::string>> linesOfList(ValueRef value);

// The same lines as one text, each followed by CR LF, the last too: decoded one line at a
// time straight into the text, with no line held apart. Nothing for another value or item.
std::optional<std::string> textOfList(ValueRef value);

}  // namespace streaming

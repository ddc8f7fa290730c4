// Cutting the nested blocks out of a saved component's lines, keeping its own lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace funciones {

// Whether the line opens a nested block: after its indentation it begins with the keyword
// object, inherited or inline, in any case, followed by a blank. A property line that merely
// holds one of these words (a caption 'Object list') does not.
bool opensNestedBlock(std::string_view line);

// The lines of a saved file (the header, the component's own property lines, its nested
// blocks, the end line and the empty line after it): removes, at once, every line from the
// first after the header that opens a nested block up to the end line. Nothing is removed
// when no line opens one or when it stands among the last two lines.
void cutNestedBlocks(std::vector<std::string>& lines);

}  // namespace funciones

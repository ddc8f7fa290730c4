// The text that a property file is read as: its lines joined with LF, a header in place of
// the first.
#pragma once

#include <string>
#include <string_view>

namespace funciones {

// The lines of the file's content, split as a line list fills itself from a file, with the
// header in place of the first line, each followed by LF. A content without lines raises
// EStringListError "List index out of bounds (1)", as inserting the header after the first
// line of an empty list does.
std::string textToRead(std::string_view content, std::string_view header);

}  // namespace funciones

// Where the parts of a text that the reader has accepted begin and end, found again from the
// offsets that its tree keeps: a property line from its path to the end of its value, a
// block's header line.
#pragma once

#include <cstddef>
#include <string_view>

namespace pru::proptext {

// The end of the value that begins at or after `from` (blanks and line breaks first), in a
// text the reader has accepted: a number or an identifier, a text with its + parts, or a
// set, list, collection or binary value up to its closing bracket.
std::size_t valueEnd(std::string_view text, std::size_t from);

// The end of the property line whose path begins at `from`: past the "=" and the value.
std::size_t lineEnd(std::string_view text, std::size_t from);

// The end of a block's header whose class name ends at `from`: past "[N]" if one follows.
std::size_t headerEnd(std::string_view text, std::size_t from);

}  // namespace pru::proptext

// Whether a text's tokens, as read, are already what the writer writes for that text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace streaming {

// The writer's form of a text: runs of printable ASCII other than the quote, in quotes, and #
// codes for every other character (decimal, no leading zero), never two runs side by side; at
// most 64 characters an output line, and a line after the first begins with "' +" or " +",
// a line break and then `indent` blanks. When the tokens are in that form, the number of
// characters they stand for; nothing otherwise. Tokens in this form read as that text in
// any single-byte code page whose bytes below 128 are ASCII. The bytes after the tokens up to
// readableEnd may be read, and change nothing: where they are, a block is not copied first.
std::optional<std::size_t> charactersInWrittenForm(std::string_view tokens, std::size_t indent,
                                                   const char* readableEnd = nullptr);

}  // namespace streaming

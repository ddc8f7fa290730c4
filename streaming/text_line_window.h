// Where the reader's 4096-byte view of the text first fails to hold a whole line.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace streaming {

// The reader sees the text through a window of at most 4096 bytes that begins at the start
// of a line. While text remains beyond a full window, the window is cut after the last LF
// among its bytes 2 to 4095 (counting from 1) and the next one begins there. Returns the
// offset of the first window that has no LF where the cut is due: reading fails with
// "Line too long" as soon as it needs the byte at that offset. Nothing if every cut is found.
std::optional<std::size_t> findLineTooLong(std::string_view text);

}  // namespace streaming

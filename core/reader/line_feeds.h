// Line feeds in property text, 16 bytes at a time: counted for a message's line, and the last
// one looked for where the reader's window is cut.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pru::proptext {

// The number of LF bytes from `from` up to `to`.
std::int64_t countLineFeeds(const char* from, const char* to);

// The last LF byte from `from` up to `to`, or nullptr if there is none.
const char* lastLineFeed(const char* from, const char* to);

}  // namespace pru::proptext

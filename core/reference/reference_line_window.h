// The reference reader's 4096-byte view of the text, one window at a time.
#pragma once

namespace pru::proptext::reference {

// The reader sees the text through a window of at most 4096 bytes that begins at the start
// of a line. While text remains beyond a full window, the window is cut after the last LF
// among its bytes 2 to 4095 (counting from 1) and the next one begins there. Given the start
// of a window, returns where the next one begins: end if the rest of the text fits this one,
// nullptr if no LF stands where the cut is due (reading fails with "Line too long" as soon as
// it needs the byte at start).
const char* nextWindowStart(const char* start, const char* end);

}  // namespace pru::proptext::reference

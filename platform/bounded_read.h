// Reading a file's whole content through a system's read call, with a bound for a file whose
// size is not known in advance.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/file_errors.h"
#include "platform/file_system.h"

namespace platform {

// `readSome(buffer, room)` reads at most `room` bytes and returns how many, 0 at the end; it
// raises its own failures. A file of known size is read in one go with room for one more
// byte, which shows the end without a second read; otherwise the buffer grows as the bytes
// come, and a file that goes on past kUnknownSizeReadLimit fails with its name.
template <typename ReadSome>
std::string readWholeContent(ReadSome&& readSome, std::optional<std::size_t> knownSize,
                             const std::string& name) {
  constexpr std::size_t kFirstBuffer = 4096;
  const std::size_t limit = knownSize ? std::string().max_size() - 1 : kUnknownSizeReadLimit;
  std::string content;
  content.resize(knownSize && *knownSize + 1 > kFirstBuffer ? *knownSize + 1 : kFirstBuffer);
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) {
      if (used > limit) raiseNoEnd(name);
      content.resize(content.size() > limit / 2 ? limit + 1 : content.size() * 2);
    }
    const std::size_t room = content.size() - used;
    const std::size_t count = readSome(content.data() + used, room);
    if (count == 0) break;
    used += count;
    // Just the size told, and the byte past it not there: the end, with no read to say so.
    if (knownSize && used == *knownSize && count < room) break;
  }
  content.resize(used);
  return content;
}

}  // namespace platform

// A property text read onto the program's own live memo or window, headless, as its open
// commands read a file: the first failure, and the line of the property line that caused it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace proptext::live {

struct LiveFault {
  std::string message;              // the program's own message
  std::optional<std::size_t> line;  // the line that failed, from 1
};

// Reads the file's content onto a fresh window's memo (a TMemo block) or onto the window (a
// TPru block) as "Abrir prop. Memo" and "Abrir prop. Form" read a file; nothing when the
// reading succeeds. A text that does not read gives the reader's fault; a block of another
// class is a fault of its own.
std::optional<LiveFault> liveReadFault(std::string_view content);

}  // namespace proptext::live

// What the backend interface does for a peer that has nothing better of its own.
#include "platform/native.h"

#include <utility>

#include "platform/memo_text.h"

namespace platform::native {

void MemoPeer::appendLine(std::string_view line) {
  std::string whole = text();
  appendLineTo(whole, line);
  takeText(std::move(whole));
}

void MemoPeer::deleteLine(int index) {
  std::string rest;
  std::size_t at = 0;
  for (std::string_view line : lines()) {
    if (at++ == static_cast<std::size_t>(index)) continue;
    rest.append(line);
    rest.append("\r\n", 2);
  }
  takeText(std::move(rest));
}

}  // namespace platform::native

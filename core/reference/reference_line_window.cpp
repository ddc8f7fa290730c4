// The window rule of the reader, applied one window at a time as reading reaches it.
#include "reference/reference_line_window.h"

#include <cstddef>

namespace pru::proptext::reference {
namespace {

constexpr std::ptrdiff_t kWindowSize = 4096;

}  // namespace

const char* nextWindowStart(const char* start, const char* end) {
  if (end - start <= kWindowSize) return end;
  // The cut may fall after bytes 2 to 4095 of the window. Lines are short, so the search
  // back from the end is too.
  for (const char* p = start + kWindowSize - 2; p > start; --p) {
    if (*p == '\n') return p + 1;
  }
  return nullptr;
}

}  // namespace pru::proptext::reference

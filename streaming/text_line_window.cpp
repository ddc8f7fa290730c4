// The window rule of the reader, computed over the whole text at once.
#include "streaming/text_line_window.h"

namespace streaming {
namespace {

constexpr std::size_t kWindowSize = 4096;

}  // namespace

std::optional<std::size_t> findLineTooLong(std::string_view text) {
  std::size_t start = 0;
  while (text.size() - start > kWindowSize) {
    // The cut may fall after bytes 2 to 4095 of the window, that is offsets start + 1 to
    // start + kWindowSize - 2. Lines are short, so the search back from the end is too.
    const std::size_t lf = text.substr(start + 1, kWindowSize - 2).rfind('\n');
    if (lf == std::string_view::npos) return start;
    start += 1 + lf + 1;
  }
  return std::nullopt;
}

}  // namespace streaming

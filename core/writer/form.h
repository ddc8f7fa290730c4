// Whether a text's tokens, as read, are already what the writer writes for that text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "writer/runs.h"

namespace pru::proptext {

// Whether the text token [p, end) is one quoted run of at most 64 characters that a run holds
// as they are (printable ASCII but the quote), or the empty text '': what the writer writes,
// byte for byte, for the text that the token stands for. Cheap enough to ask of every text:
// where 80 bytes from p can be read, a fixed amount of work without a branch. Bytes from p up
// to readableEnd may be read, and change nothing. Tokens of several texts joined by + are
// never one run: the first one's closing quote lies inside.
inline bool isOneWrittenRun(const char* p, const char* end, const char* readableEnd) {
  const auto size = static_cast<std::size_t>(end - p);
  const bool quoted = (size >= 2) & (size <= 66) & (p[0] == '\'') & (end[-1] == '\'');
#if defined(__SSE2__)
  if (readableEnd - p >= 80) [[likely]] {
    const char* run = p + 1;
    const std::uint64_t outside = std::uint64_t{text_runs::outsideRun(run)} |
                                  std::uint64_t{text_runs::outsideRun(run + 16)} << 16 |
                                  std::uint64_t{text_runs::outsideRun(run + 32)} << 32 |
                                  std::uint64_t{text_runs::outsideRun(run + 48)} << 48;
    // The bits of the run's bytes; all of them for a token too long to be one anyway.
    const std::size_t inside = size - 2;
    const std::uint64_t held =
        inside < 64 ? (std::uint64_t{1} << (inside & 63)) - 1 : ~std::uint64_t{0};
    return quoted & ((outside & held) == 0);
  }
#else
  (void)readableEnd;
#endif
  return quoted && text_runs::leadingRun(p + 1, size - 2) == size - 2;
}

// The writer's form of a text: runs of printable ASCII other than the quote, in quotes, and #
// codes for every other character (decimal, no leading zero), never two runs side by side; at
// most 64 characters an output line, and a line after the first begins with "' +" or " +",
// a line break and then `indent` blanks. When the tokens are in that form, the number of
// characters they stand for; nothing otherwise. Tokens in this form read as that text in
// any single-byte code page whose bytes below 128 are ASCII. The bytes after the tokens up to
// readableEnd may be read, and change nothing: where they are, a block is not copied first.
std::optional<std::size_t> charactersInWrittenForm(std::string_view tokens, std::size_t indent,
                                                   const char* readableEnd = nullptr);

}  // namespace pru::proptext

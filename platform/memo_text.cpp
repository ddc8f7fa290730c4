// Splitting the memo's text into paragraphs and joining lines into a text.
#include "platform/memo_text.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

#if defined(__SSE2__)
// The CR and LF bytes of 16 bytes as 16 bits.
std::uint64_t breaksIn16(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(breaks));
}

std::uint64_t breaksIn64(const char* p) {
  return breaksIn16(p) | breaksIn16(p + 16) << 16 | breaksIn16(p + 32) << 32 |
         breaksIn16(p + 48) << 48;
}
#else
std::uint64_t breaksIn64(const char* p) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < LineBreakFinder::kBlock; ++i) {
    mask |= std::uint64_t{p[i] == '\r' || p[i] == '\n'} << i;
  }
  return mask;
}
#endif

}  // namespace

std::uint64_t LineBreakFinder::breaksIn(const char* block, std::size_t left) {
  if (left >= kBlock) return breaksIn64(block);
  // The last, shorter block: scanned in a copy, so that nothing past the text is read.
  char last[kBlock] = {};
  std::memcpy(last, block, left);
  return breaksIn64(last);
}

std::vector<std::string_view> splitParagraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  forEachParagraph(text, [&](std::string_view paragraph) { paragraphs.push_back(paragraph); });
  return paragraphs;
}

void appendLineTo(std::string& text, std::string_view line) {
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
  text += line;
  text += "\r\n";
}

std::string textOfLines(const std::vector<std::string>& lines) {
  return textOfLines<std::vector<std::string>>(lines);
}

}  // namespace platform

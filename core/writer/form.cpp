// Recognising the writer's own form of a text, 64 bytes at a time: the bytes are classed into
// bit masks (quotes, codes' digits, bytes no run may hold), the quotes' running parity tells
// which bytes are inside a run, and only the codes are looked at one by one.
#include "writer/form.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "writer/runs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pru::proptext {
namespace {

constexpr std::size_t kCharsPerLine = 64;
constexpr std::string_view kBetweenLines = " +\r\n";
constexpr unsigned kMaxCode = 0xFFFF;
constexpr std::size_t kBlock = 64;

// The classes of 64 bytes, bit i for byte i.
struct Classes {
  std::uint64_t quote = 0;
  std::uint64_t hash = 0;
  std::uint64_t digit = 0;
  std::uint64_t notRun = 0;  // below the blank or from 128 on: in no run, in no code
};

// The classes of the first `bytes` bytes of the block (rounded up to 16), the rest none.
Classes classify(const char* block, std::size_t bytes) {
  Classes c;
#if defined(__SSE2__)
  for (std::size_t i = 0; i < bytes && i < kBlock; i += 16) {
    const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    const auto bits = [](__m128i m) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m)));
    };
    c.quote |= bits(_mm_cmpeq_epi8(lanes, _mm_set1_epi8('\''))) << i;
    c.hash |= bits(_mm_cmpeq_epi8(lanes, _mm_set1_epi8('#'))) << i;
    const __m128i fromZero = _mm_sub_epi8(lanes, _mm_set1_epi8('0'));
    // Unsigned fromZero <= 9: the minimum with 9 is fromZero itself.
    c.digit |= bits(_mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero)) << i;
    c.notRun |= bits(_mm_cmplt_epi8(lanes, _mm_set1_epi8(32))) << i;
  }
#else
  for (std::size_t i = 0; i < bytes && i < kBlock; ++i) {
    const auto b = static_cast<unsigned char>(block[i]);
    c.quote |= std::uint64_t{b == '\''} << i;
    c.hash |= std::uint64_t{b == '#'} << i;
    c.digit |= std::uint64_t{b >= '0' && b <= '9'} << i;
    c.notRun |= std::uint64_t{b < 32 || b >= 128} << i;
  }
#endif
  return c;
}

// The number of bits set, without a call where the processor has no instruction for it.
int bitCount(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((x * 0x0101010101010101) >> 56);
}

// Bit i: the parity of the bits up to and including i.
std::uint64_t prefixParity(std::uint64_t x) {
  for (unsigned shift = 1; shift < 64; shift *= 2) x ^= x << shift;
  return x;
}

// The code whose digits begin at p (before end): its value, or nothing when it is not the
// writer's (no digit, a leading zero, more than five digits, beyond 0xFFFF, a run character).
bool isWrittenCode(const char* p, const char* end) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (p == end || !isDigit(*p) || (*p == '0' && p + 1 < end && isDigit(p[1]))) return false;
  unsigned code = 0;
  for (int digits = 0; p < end && isDigit(*p); ++digits, ++p) {
    if (digits == 5) return false;
    code = code * 10 + static_cast<unsigned>(*p - '0');
  }
  return code <= kMaxCode && !text_runs::isRunChar(static_cast<char16_t>(code));
}

struct Line {
  std::size_t chars = 0;
  const char* end = nullptr;  // at the blank that ends it, or at the end of the tokens
};

// One output line of the tokens from p: runs and codes up to a blank outside the runs or the
// end. Nothing when it is not in the writer's form. Blocks are read in place up to
// readableEnd, and the last one from a copy beyond it.
std::optional<Line> writtenLine(const char* p, const char* end, const char* readableEnd) {
  const char* const start = p;
  Line line;
  bool inside = false;      // the quotes so far leave us inside a run
  bool afterQuote = false;  // the byte before the block is a quote
  bool afterCode = false;   // the byte before the block is a code's hash or digit
  for (; p < end; p += kBlock) {
    const std::size_t left = static_cast<std::size_t>(end - p);
    char copy[kBlock];
    const char* block = p;
    if (static_cast<std::size_t>(readableEnd - p) < kBlock) {
      std::memset(copy, 0, kBlock);
      std::memcpy(copy, p, left);
      block = copy;
    }
    const std::uint64_t valid = left < kBlock ? (std::uint64_t{1} << left) - 1 : ~std::uint64_t{0};
    const Classes c = classify(block, left);
    const std::uint64_t quote = c.quote & valid;
    // Inside a run: from just after an opening quote up to its closing one.
    const std::uint64_t parity = prefixParity(quote) ^ (inside ? ~std::uint64_t{0} : 0);
    const std::uint64_t runBytes = parity & ~quote & valid;
    const std::uint64_t outside = ~parity & ~quote & valid;
    const std::uint64_t hash = c.hash & outside;
    const std::uint64_t digit = c.digit & outside;
    // Outside the runs only codes: a blank there ends the line, anything else is not the
    // writer's. Only the bytes before the end count.
    std::uint64_t upTo = valid;
    bool lineEnds = false;
    if (const std::uint64_t other = outside & ~hash & ~digit) {
      const int at = std::countr_zero(other);
      if (block[at] != ' ') return std::nullopt;
      upTo = (std::uint64_t{1} << at) - 1;
      lineEnds = true;
    }
    // Two quotes side by side are an empty run, or two runs side by side; a byte that no run
    // holds inside a run; a digit that follows no code's hash or digit.
    const std::uint64_t codeBytes = hash | digit;
    if (((quote & (quote << 1 | std::uint64_t{afterQuote})) & upTo) != 0 ||
        (c.notRun & runBytes & upTo) != 0 ||
        (digit & ~(codeBytes << 1 | std::uint64_t{afterCode}) & upTo) != 0) {
      return std::nullopt;
    }
    for (std::uint64_t h = hash & upTo; h != 0; h &= h - 1) {
      if (!isWrittenCode(p + std::countr_zero(h) + 1, end)) return std::nullopt;
    }
    line.chars += static_cast<std::size_t>(bitCount(runBytes & upTo) + bitCount(hash & upTo));
    if (line.chars > kCharsPerLine) return std::nullopt;
    if (lineEnds) {
      line.end = p + std::countr_zero(~upTo);
      return line.chars > 0 ? std::optional(line) : std::nullopt;
    }
    inside = (parity >> 63) & 1;
    afterQuote = (quote >> 63) & 1;
    afterCode = (codeBytes >> 63) & 1;
    if (left < kBlock) {
      // The tokens end inside this block: outside a run, after at least one character.
      if (((parity >> (left - 1)) & 1) != 0 || line.chars == 0) return std::nullopt;
      line.end = end;
      return line;
    }
  }
  if (inside || line.chars == 0 || p == start) return std::nullopt;
  line.end = end;
  return line;
}

}  // namespace

std::optional<std::size_t> charactersInWrittenForm(std::string_view tokens, std::size_t indent,
                                                   const char* readableEnd) {
  if (tokens == "''") return 0;
  // Most often one run alone: its characters up to the closing quote at the end.
  if (tokens.size() >= 3 && tokens.size() <= kCharsPerLine + 2 && tokens.front() == '\'' &&
      text_runs::leadingRun(tokens.data() + 1, tokens.size() - 1) == tokens.size() - 2) {
    return tokens.size() - 2;
  }
  const char* p = tokens.data();
  const char* const end = p + tokens.size();
  std::size_t total = 0;
  for (;;) {
    const std::optional<Line> line =
        writtenLine(p, end, readableEnd != nullptr && readableEnd > end ? readableEnd : end);
    if (!line) return std::nullopt;
    total += line->chars;
    if (line->end == end) return total;
    // A line break between tokens comes after exactly a full line.
    if (line->chars != kCharsPerLine) return std::nullopt;
    const std::string_view rest(line->end, static_cast<std::size_t>(end - line->end));
    if (!rest.starts_with(kBetweenLines) || rest.size() <= kBetweenLines.size() + indent) {
      return std::nullopt;
    }
    p = line->end + kBetweenLines.size();
    for (std::size_t i = 0; i < indent; ++i, ++p) {
      if (*p != ' ') return std::nullopt;
    }
  }
}

}  // namespace pru::proptext

// The reader's keywords and value words, told apart from other identifiers in a few
// instructions: the identifier's first eight bytes in lower case, compared as one word.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace pru::proptext {

// A word of up to eight lower-case letters as it stands in memory.
constexpr std::uint64_t wordOf(const char* word) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) {
    value <<= 8;
    if (i < static_cast<int>(std::char_traits<char>::length(word)))
      value |= static_cast<unsigned char>(word[i]);
  }
  return std::endian::native == std::endian::little ? value : __builtin_bswap64(value);
}

// The first n bytes (at most eight) of a word read from memory, the rest zero.
constexpr std::uint64_t firstBytes(std::uint64_t word, std::size_t n) {
  if (n >= 8) return word;
  const std::uint64_t bytes = (std::uint64_t{1} << (8 * n)) - 1;
  return word &
         (std::endian::native == std::endian::little ? bytes : ~(~std::uint64_t{0} >> (8 * n)));
}

// Eight bytes from p in lower case: setting bit 5 lowers a letter and turns no digit or
// underscore into one.
[[gnu::always_inline]] inline std::uint64_t lowerBytes(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word | 0x2020202020202020;
}

// The first bytes of an identifier of n bytes at p, at most eight, in lower case; the bytes
// past its end are zero, so that equal words mean equal identifiers up to eight bytes long.
// Eight bytes from p must be readable.
[[gnu::always_inline]] inline std::uint64_t lowerWord(const char* p, std::size_t n) {
  return firstBytes(lowerBytes(p), n);
}

}  // namespace pru::proptext

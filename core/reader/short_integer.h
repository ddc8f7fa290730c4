// Up to seven decimal digits read at once from one 64-bit word, with no branch per digit: how
// many there are and their value.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pru::proptext {

struct ShortDecimal {
  std::size_t digits;  // 0 when the eight bytes are all digits (too many to read here)
  std::uint64_t value;
};

// The decimal digits at the start of the eight bytes from p, which must be readable.
[[gnu::always_inline]] inline ShortDecimal shortDecimal(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  // A byte from 0x30 to 0x39 has 3 in its high half, and adding 6 keeps it so. A carry out of
  // a byte (from 0xFA up, no digit) spoils only the bytes after the first that is no digit.
  const std::uint64_t notDigits =
      ((word & 0xF0F0F0F0F0F0F0F0) ^ 0x3030303030303030) |
      (((word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) ^ 0x3030303030303030);
  if (notDigits == 0) return {0, 0};
  const auto digits = static_cast<unsigned>(std::countr_zero(notDigits)) / 8;
  if (digits == 0) return {0, 0};
  // The digits moved to the top: the bytes shifted in are zeros, leading zeros of the value.
  word = (word - 0x3030303030303030) << (8 * (8 - digits));
  // Byte 0 holds the first digit: pairs, then fours, then all eight.
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
  return {digits, (word * 10000 + (word >> 32)) & 0xFFFFFFFF};
}

}  // namespace pru::proptext

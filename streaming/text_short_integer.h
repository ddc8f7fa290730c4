// Up to eight decimal digits read at once from one 64-bit word, with no branch per digit.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace streaming {

// Whether the n bytes (1 to 8) at p are all decimal digits, and if so their value. The eight
// bytes from p must be readable.
[[gnu::always_inline]] inline bool shortDecimal(const char* p, std::size_t n,
                                                std::uint64_t& value) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  const unsigned unused = static_cast<unsigned>(8 - n) * 8;
  // The digits moved to the top: the bytes shifted in are zeros, leading zeros of the value.
  word <<= unused;
  const std::uint64_t ones = ~std::uint64_t{0} << unused;  // the n bytes of the number
  const std::uint64_t zeros = 0x3030303030303030 & ones;
  // Each byte from 0x30 to 0x39: its high half is 3, and adding 6 keeps it 3.
  if ((word & 0xF0F0F0F0F0F0F0F0) != zeros ||
      ((word + (0x0606060606060606 & ones)) & 0xF0F0F0F0F0F0F0F0) != zeros) {
    return false;
  }
  word -= zeros;
  // Byte 0 holds the first digit: pairs, then fours, then all eight.
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
  value = (word * 10000 + (word >> 32)) & 0xFFFFFFFF;
  return true;
}

}  // namespace streaming

// Fast 64-bit hashes of bytes and of sequences of hashes, for telling parts of trees apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pru::proptext {

inline constexpr std::uint64_t kHashSeed = 0x9E3779B97F4A7C15;

// The finalizer of MurmurHash3: every bit of the input moves every bit of the output.
constexpr std::uint64_t mixBits(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCD;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53;
  h ^= h >> 33;
  return h;
}

// The hash of a sequence, one element's hash at a time; the order counts.
constexpr std::uint64_t combineHash(std::uint64_t h, std::uint64_t value) {
  return mixBits(h ^ (value + 0x2545F4914F6CDD1D + (h << 6) + (h >> 2)));
}

// Bytes eight at a time.
inline std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = seed ^ (size * 0x87C37B91114253D5);
  for (; size >= 8; size -= 8, p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ mixBits(word)) * 0x4CF5AD432745937F;
  }
  if (size > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, size);
    h = (h ^ mixBits(word)) * 0x4CF5AD432745937F;
  }
  return mixBits(h);
}

inline std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed = kHashSeed) {
  return hashBytes(bytes.data(), bytes.size(), seed);
}

}  // namespace pru::proptext

// The first stage with AVX2: 32 bytes to a compare, the classes from one table lookup, the
// quoted parts found by carry-less multiplication, and the starts written eight at a time from
// a table. Compiled for AVX2 here alone and chosen at run time, so that the program still runs
// on processors without it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "reader/block_kernels.h"
#include "reader/block_starts.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>

#define PRU_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt,pclmul")))

namespace pru::proptext {
namespace {

// Bit i set where an odd number of the quote bits 0 to i are set: one multiplication by all
// ones without carries.
PRU_AVX2 inline std::uint64_t prefixXor(std::uint64_t bits) {
  const __m128i product =
      _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(bits)), _mm_set1_epi8(-1), 0);
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

struct Masks32 {
  std::uint32_t quote, blank, ident, digit, hash, signOrDollar, quoteStop;
};

PRU_AVX2 inline std::uint32_t bits(__m256i v) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
}

// Bit 7 of each byte of classes shifted left by `shift` within 16-bit lanes: bit 7 - shift
// of each byte, as the bits that cross into the next byte never reach its bit 7.
template <int shift>
PRU_AVX2 inline std::uint32_t classBit(__m256i classes) {
  return bits(shift == 0 ? classes : _mm256_slli_epi16(classes, shift));
}

// The classes of 32 bytes by their two halves: a byte is of a class where the entries of its
// low and its high half share the class's bit. Bit 0: A-O, a-o; 1: P-Z, p-z; 2: the digits;
// 3: the underscore; 4: NUL, LF, CR (where a quoted part stops); 5: - and $; 6: #; 7: the
// quote. The lookup works within each 16-byte lane, so both lanes hold the tables.
PRU_AVX2 inline Masks32 masks32(const char* p) {
  constexpr auto c = [](int bits) { return static_cast<char>(bits); };
  const __m256i lowTable =
      _mm256_setr_epi8(c(0x16), c(0x07), c(0x07), c(0x47), c(0x27), c(0x07), c(0x07), c(0x87),
                       c(0x07), c(0x07), c(0x13), c(0x01), c(0x01), c(0x31), c(0x01), c(0x09),  //
                       c(0x16), c(0x07), c(0x07), c(0x47), c(0x27), c(0x07), c(0x07), c(0x87),
                       c(0x07), c(0x07), c(0x13), c(0x01), c(0x01), c(0x31), c(0x01), c(0x09));
  const __m256i highTable = _mm256_setr_epi8(
      c(0x10), 0, c(0xE0), c(0x04), c(0x01), c(0x0A), c(0x01), c(0x02), 0, 0, 0, 0, 0, 0, 0, 0,  //
      c(0x10), 0, c(0xE0), c(0x04), c(0x01), c(0x0A), c(0x01), c(0x02), 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i classes = _mm256_and_si256(
      _mm256_shuffle_epi8(lowTable, _mm256_and_si256(v, nibble)),
      _mm256_shuffle_epi8(highTable, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble)));
  const __m256i zero = _mm256_setzero_si256();
  // Signed compares: bytes from 128 up are negative, so no blanks.
  const __m256i blank =
      _mm256_and_si256(_mm256_cmpgt_epi8(v, zero), _mm256_cmpgt_epi8(_mm256_set1_epi8(33), v));
  const std::uint32_t ident = ~bits(_mm256_cmpeq_epi8(_mm256_and_si256(classes, nibble), zero));
  return {classBit<0>(classes), bits(blank),          ident,
          classBit<5>(classes), classBit<1>(classes), classBit<2>(classes),
          classBit<3>(classes)};
}

// For each byte value, the places of its set bits, lowest first; the rest are zeros.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kBitPlaces = [] {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned n = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if (byte >> bit & 1) table[byte][n++] = static_cast<std::uint8_t>(bit);
    }
  }
  return table;
}();

// Writes offset + i for every bit i of bits, in order, and returns the end: eight bits at a
// time, their places looked up, widened and written as eight entries at once (of which the
// next byte's overwrite those past its count). Up to 8 entries past the end are written.
PRU_AVX2 inline std::uint32_t* writeStartsByTable(std::uint64_t bits, std::uint32_t offset,
                                                  std::uint32_t* out) {
  const __m256i base = _mm256_set1_epi32(static_cast<int>(offset));
  for (unsigned byte = 0; byte < 8; ++byte) {
    const unsigned value = static_cast<unsigned>(bits >> (8 * byte)) & 0xFF;
    const __m128i places =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kBitPlaces[value].data()));
    const __m256i entries = _mm256_add_epi32(_mm256_add_epi32(_mm256_cvtepu8_epi32(places), base),
                                             _mm256_set1_epi32(static_cast<int>(8 * byte)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), entries);
    out += _mm_popcnt_u32(value);
  }
  return out;
}

PRU_AVX2 inline std::uint64_t join(std::uint32_t low, std::uint32_t high) {
  return std::uint64_t{low} | std::uint64_t{high} << 32;
}

PRU_AVX2 std::uint32_t* indexBlocksAvx2(const char* text, std::size_t blocks, std::uint32_t offset,
                                        BlockCarry& blockCarry, std::uint32_t* out,
                                        std::uint64_t* runEnds) {
  BlockCarry carry = blockCarry;  // in registers, not through memory that out may share
  for (std::size_t b = 0; b < blocks; ++b, text += 64, offset += 64) {
    const Masks32 low = masks32(text);
    const Masks32 high = masks32(text + 32);
    const BlockMasks m{
        join(low.quote, high.quote),        join(low.blank, high.blank),
        join(low.ident, high.ident),        join(low.digit, high.digit),
        join(low.hash, high.hash),          join(low.signOrDollar, high.signOrDollar),
        join(low.quoteStop, high.quoteStop)};
    const std::uint64_t starts = indexBlock(m, prefixXor(m.quote), offset, carry, runEnds++);
    out = writeStartsByTable(starts, offset, out);
  }
  blockCarry = carry;
  return out;
}

}  // namespace

BlockIndexer avx2BlockIndexer() {
  return indexBlocksAvx2;
}

}  // namespace pru::proptext

#else

namespace pru::proptext {

BlockIndexer avx2BlockIndexer() {
  return nullptr;
}

}  // namespace pru::proptext

#endif

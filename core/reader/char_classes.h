// The class of every byte as the property text tokenizer sees it: one table lookup per byte.
#pragma once

#include <array>
#include <cstdint>

namespace pru::proptext {

enum CharClass : std::uint8_t {
  kBlank = 1 << 0,       // bytes 1 to 32: space, tab, CR, LF and the other control characters
  kIdentStart = 1 << 1,  // A to Z, a to z, underscore
  kIdentChar = 1 << 2,   // what may follow in an identifier: the above and the decimal digits
  kDigit = 1 << 3,       // 0 to 9
  kHexDigit = 1 << 4,    // 0 to 9, A to F, a to f
  kNumberChar = 1 << 5,  // what goes on a floating-point number: digits, point, E, e, plus, minus
  kTypeLetter = 1 << 6,  // the letters that may end a floating-point number: C, D, S in either case
  kQuotedStop = 1 << 7,  // where a run inside quotes stops: the quote, CR, LF, NUL
};

inline constexpr std::array<std::uint8_t, 256> kCharClasses = [] {
  std::array<std::uint8_t, 256> table{};
  auto add = [&table](int c, std::uint8_t bits) {
    table[static_cast<std::size_t>(c)] =
        static_cast<std::uint8_t>(table[static_cast<std::size_t>(c)] | bits);
  };
  for (int c = 1; c <= 32; ++c) add(c, kBlank);
  for (int c = 'A'; c <= 'Z'; ++c) add(c, kIdentStart | kIdentChar);
  for (int c = 'a'; c <= 'z'; ++c) add(c, kIdentStart | kIdentChar);
  add('_', kIdentStart | kIdentChar);
  for (int c = '0'; c <= '9'; ++c) add(c, kIdentChar | kDigit | kHexDigit | kNumberChar);
  for (int c = 'A'; c <= 'F'; ++c) add(c, kHexDigit);
  for (int c = 'a'; c <= 'f'; ++c) add(c, kHexDigit);
  for (const char c : {'.', 'E', 'e', '+', '-'}) add(static_cast<unsigned char>(c), kNumberChar);
  for (const char c : {'C', 'c', 'D', 'd', 'S', 's'})
    add(static_cast<unsigned char>(c), kTypeLetter);
  for (const char c : {'\'', '\r', '\n', '\0'}) add(static_cast<unsigned char>(c), kQuotedStop);
  return table;
}();

// The value of a hexadecimal digit, or -1 for any other byte.
inline constexpr std::array<std::int8_t, 256> kHexValues = [] {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int c = '0'; c <= '9'; ++c)
    table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c)
    table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c)
    table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
  return table;
}();

inline std::uint8_t charClass(char c) {
  return kCharClasses[static_cast<unsigned char>(c)];
}
inline bool hasClass(char c, std::uint8_t bits) {
  return (charClass(c) & bits) != 0;
}
inline int hexValue(char c) {
  return kHexValues[static_cast<unsigned char>(c)];
}

}  // namespace pru::proptext

// Cutting the nested blocks out of a saved component's lines.
#include "funciones/nested_block_cut.h"

#include <array>
#include <cstddef>

namespace funciones {
namespace {

constexpr std::array<std::string_view, 3> kBlockKeywords = {"object", "inherited", "inline"};

// Property text counts every byte from 1 to 32 as a blank.
bool isBlank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte <= 32;
}

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool startsWithKeyword(std::string_view text, std::string_view keyword) {
  if (text.size() <= keyword.size() || !isBlank(text[keyword.size()])) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    if (lowerAscii(text[i]) != keyword[i]) return false;
  }
  return true;
}

}  // namespace

bool opensNestedBlock(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  const std::string_view text = line.substr(start);
  for (std::string_view keyword : kBlockKeywords) {
    if (startsWithKeyword(text, keyword)) return true;
  }
  return false;
}

void cutNestedBlocks(std::vector<std::string>& lines) {
  const std::size_t count = lines.size();
  std::size_t first = 1;
  while (first < count && !opensNestedBlock(lines[first])) ++first;
  // The last two lines are the end line and the empty line; they always stay.
  if (first >= count || first + 3 > count) return;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end() - 2);
}

}  // namespace funciones

// Ends of values, lines and headers in a text that the reader has accepted.
#include "edit/source_ranges.h"

#include <cstdint>

#include "reader/char_classes.h"
#include "reader/scan.h"

namespace pru::proptext {
namespace {

std::size_t skipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && hasClass(text[at], kBlank)) ++at;
  return at;
}

// Quoted parts and # codes with nothing between them, as the reader reads them.
std::size_t textEnd(std::string_view text, std::size_t at) {
  const char* end = textTokenEnd(text.data() + at, text.data() + text.size());
  return end == nullptr ? text.size() : static_cast<std::size_t>(end - text.data());
}

std::size_t skipClass(std::string_view text, std::size_t at, std::uint8_t bits) {
  while (at < text.size() && hasClass(text[at], bits)) ++at;
  return at;
}

// A number token as the reader scans it: a digit or a minus sign, digits, maybe the rest of
// a floating-point number and a type letter; or $ and hex digits.
std::size_t numberEnd(std::string_view text, std::size_t at) {
  if (text[at] == '$') return skipClass(text, at + 1, kHexDigit);
  at = skipClass(text, at + 1, kDigit);
  at = skipClass(text, at, kNumberChar);
  if (at < text.size() && hasClass(text[at], kTypeLetter)) ++at;
  return at;
}

// An identifier with ".Name" parts directly after it.
std::size_t identifierEnd(std::string_view text, std::size_t at) {
  at = skipClass(text, at, kIdentChar);
  while (at + 1 < text.size() && text[at] == '.' && hasClass(text[at + 1], kIdentStart)) {
    at = skipClass(text, at + 1, kIdentChar);
  }
  return at;
}

}  // namespace

std::size_t valueEnd(std::string_view text, std::size_t from) {
  std::size_t at = skipSpace(text, from);
  if (at == text.size()) return at;
  const char first = text[at];
  if (first == '\'' || first == '#') {
    at = textEnd(text, at);
    for (;;) {  // more parts after "+"
      const std::size_t plus = skipSpace(text, at);
      if (plus == text.size() || text[plus] != '+') return at;
      at = textEnd(text, skipSpace(text, plus + 1));
    }
  }
  if (first == '(' || first == '[' || first == '<' || first == '{') {
    // Up to the bracket that closes this one; brackets inside texts do not count.
    int depth = 0;
    while (at < text.size()) {
      const char c = text[at];
      if (c == '\'') {
        at = textEnd(text, at);
        continue;
      }
      if (c == '(' || c == '[' || c == '<' || c == '{') ++depth;
      if (c == ')' || c == ']' || c == '>' || c == '}') --depth;
      ++at;
      if (depth == 0) return at;
    }
    return at;
  }
  if (first == '$' || first == '-' || hasClass(first, kDigit)) return numberEnd(text, at);
  return identifierEnd(text, at);
}

std::size_t lineEnd(std::string_view text, std::size_t from) {
  std::size_t at = from;
  while (at < text.size() && text[at] != '=') ++at;
  return valueEnd(text, at + 1);
}

std::size_t headerEnd(std::string_view text, std::size_t from) {
  const std::size_t at = skipSpace(text, from);
  if (at == text.size() || text[at] != '[') return from;
  const std::size_t close = text.find(']', at);
  return close == std::string_view::npos ? text.size() : close + 1;
}

}  // namespace pru::proptext

// Ends of values, lines and headers in a text that the reader has accepted.
#include "edit/source_ranges.h"

namespace pru::proptext {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && isSpace(text[at])) ++at;
  return at;
}

// Quoted parts and # codes with nothing between them.
std::size_t textTokenEnd(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    if (text[at] == '\'') {
      for (++at; at < text.size(); ++at) {
        if (text[at] != '\'') continue;
        if (at + 1 < text.size() && text[at + 1] == '\'') {
          ++at;
          continue;
        }
        break;
      }
      ++at;
    } else if (text[at] == '#') {
      ++at;
      while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '$')) ++at;
    } else {
      break;
    }
  }
  return at;
}

bool isWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         c == '.' || c == '$' || c == '+' || c == '-';
}

}  // namespace

std::size_t valueEnd(std::string_view text, std::size_t from) {
  std::size_t at = skipSpace(text, from);
  if (at == text.size()) return at;
  const char first = text[at];
  if (first == '\'' || first == '#') {
    at = textTokenEnd(text, at);
    for (;;) {  // more parts after "+"
      const std::size_t plus = skipSpace(text, at);
      if (plus == text.size() || text[plus] != '+') return at;
      at = textTokenEnd(text, skipSpace(text, plus + 1));
    }
  }
  if (first == '(' || first == '[' || first == '<' || first == '{') {
    int depth = 0;
    while (at < text.size()) {
      const char c = text[at];
      if (c == '\'') {
        at = textTokenEnd(text, at);
        continue;
      }
      if (c == '(' || c == '[' || c == '<' || c == '{') ++depth;
      if (c == ')' || c == ']' || c == '>' || c == '}') --depth;
      ++at;
      if (depth == 0) return at;
    }
    return at;
  }
  while (at < text.size() && isWordChar(text[at])) ++at;
  return at;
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

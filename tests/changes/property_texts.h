// Property texts for the tests of changes: written with LF in the tests, read with CR LF.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/reader.h>

namespace changes_testing {

// The text with CR LF for every LF, as the writer ends its lines.
inline std::string crlf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The tree of a text given with LF line ends; an empty text gives an empty tree (no text).
inline pru::proptext::PropertyTree treeOf(std::string_view text) {
  if (text.empty()) return {};
  return pru::proptext::readPropertyText(std::string(text));
}

// The text with its first `from` replaced by `to`; `from` must stand in it.
inline std::string edited(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no such text: " + std::string(from));
  return text.replace(at, from.size(), to);
}

}  // namespace changes_testing

// Prints tree values in test failures as the property text that the writer makes of them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <pru/proptext/nested_tree.h>
#include <pru/proptext/writer.h>

namespace pru::proptext {

inline void PrintTo(const ObjectBlock& block, std::ostream* out) {
  *out << "\n" << writePropertyText(block);
}

inline void PrintTo(const PropertyLine& line, std::ostream* out) {
  ObjectBlock block;
  block.className = "T";
  block.properties.push_back(line);
  const std::string text = writePropertyText(block);
  const std::string header = "object T\r\n  ";
  const std::string end = "\r\nend\r\n";
  *out << text.substr(header.size(), text.size() - header.size() - end.size());
}

}  // namespace pru::proptext

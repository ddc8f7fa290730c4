// Builds a flat tree in pre-order: blocks opened and closed, lines with their values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>

namespace pru::proptext {

class TreeBuilder {
 public:
  // A block's header; its lines follow, then its nested blocks, each opened after the lines.
  void beginBlock(BlockKind kind, std::string_view name, std::string_view className,
                  std::optional<std::int64_t> position = std::nullopt);
  void endBlock();
  // A property line of the open block, or of the open collection item.
  void line(std::string_view path, const Value& value);
  void line(std::string_view path, std::int64_t integer);  // Integer or Int64 by its range
  // A property line whose value is a list of texts, each given as bytes of the code page
  // (any range of strings or views): the bytes are copied once, into room made for all of
  // them, and decoded only when a text is asked for.
  template <typename Lines>
  void codePageTextList(std::string_view path, const Lines& lines);

  PropertyTree finish();

 private:
  std::size_t push(NodeKind kind, std::string_view name);
  void value(std::size_t index, const Value& v);
  void close(std::size_t index);
  // codePageTextList's parts: the list's node with room for `bytes` bytes of texts, a text.
  std::size_t beginCodePageTexts(std::string_view path, std::size_t bytes);
  void codePageText(std::string_view bytes);

  PropertyTree tree_;
  std::vector<std::size_t> open_;  // the blocks open, outermost first
  std::vector<bool> hasChildren_;
};

template <typename Lines>
void TreeBuilder::codePageTextList(std::string_view path, const Lines& lines) {
  std::size_t size = 0;
  for (std::string_view line : lines) size += line.size();
  const std::size_t index = beginCodePageTexts(path, size);
  for (std::string_view line : lines) codePageText(line);
  close(index);
}

}  // namespace pru::proptext

// Values of a nested tree found by their paths, and blocks by their names; const or not.
#include <pru/proptext/nested_tree.h>

#include <type_traits>
#include <utility>

#include "lookup/path_parts.h"

namespace pru::proptext {
namespace {

// Finds a value or a block in a nested tree and returns a pointer into that tree, or null when
// nothing matches. A search by path takes off the outermost block's own name, then at each block
// tries the property lines before the child blocks. Indexes lead on into lists and collections,
// and a collection item leads back to the line search. Constness follows the tree passed in, so
// both overloads share one walk.
template <typename Like, typename T>
using Same = std::conditional_t<std::is_const_v<Like>, const T, T>;

std::string_view segmentOf(const ObjectBlock& block) {
  return block.name.empty() ? std::string_view(block.className) : std::string_view(block.name);
}

template <typename V, typename Lines>
V* linesIn(Lines& lines, std::string_view rest);

template <typename V>
V* inValue(V& value, std::string_view rest) {
  if (rest.empty()) return &value;
  std::size_t index = 0;
  if (!takeIndex(rest, index)) return nullptr;
  if (auto* list = std::get_if<List>(&value.v)) {
    if (index >= list->items.size()) return nullptr;
    return inValue<V>(list->items[index], rest);
  }
  if (auto* collection = std::get_if<Collection>(&value.v)) {
    // An item is no value by itself, so a member must follow: "Columns[0].Width" goes on with
    // "Width", while "Columns[0]" alone gives null.
    if (index >= collection->items.size() || !takePoint(rest)) return nullptr;
    return linesIn<V>(collection->items[index].properties, rest);
  }
  return nullptr;
}

// rest: a line path first ("Font.Height@2[1]").
template <typename V, typename Lines>
V* linesIn(Lines& lines, std::string_view rest) {
  Occurrences<std::string_view> seen;
  for (auto& line : lines) {
    const std::string_view path = line.path;
    if (!rest.starts_with(path) || !endsName(rest, path.size(), "@[")) continue;
    std::string_view after = rest.substr(path.size());
    // The count must run for each line of this path, wanted or not: for "Height@2" the first line
    // counts 1 and is skipped, the second counts 2 and is taken. A malformed "@" yields 0, which
    // no count equals.
    if (takeOccurrence(after) != seen.count(path)) continue;
    if (V* found = inValue<V>(line.value, after)) return found;
  }
  return nullptr;
}

// rest: what follows the block's own name: nothing (the block, no value) or ".member...".
template <typename Block>
Same<Block, Value>* inBlock(Block& block, std::string_view rest) {
  if (!takePoint(rest)) return nullptr;
  if (auto* found = linesIn<Same<Block, Value>>(block.properties, rest)) return found;
  Occurrences<std::pair<std::string_view, std::string_view>> seen;
  for (auto& child : block.children) {
    const std::string_view segment = segmentOf(child);
    if (!rest.starts_with(segment) || !endsName(rest, segment.size(), ".@")) continue;
    std::string_view after = rest.substr(segment.size());
    // Name and class together are the key, so children of one name but different classes both
    // count as 1. Should the first lack the value, the loop goes on to the next.
    if (takeOccurrence(after) != seen.count({child.name, child.className})) continue;
    if (auto* found = inBlock<Block>(child, after)) return found;
  }
  return nullptr;
}

template <typename Block>
Same<Block, Value>* findIn(Block& block, std::string_view path) {
  const std::string_view segment = segmentOf(block);
  if (!path.starts_with(segment) || !endsName(path, segment.size(), ".")) return nullptr;
  return inBlock<Block>(block, path.substr(segment.size()));
}

template <typename Block>
Block* componentIn(Block& block, std::string_view name) {
  // The first match in pre-order wins, an outer block before those inside it; an empty name finds
  // the first unnamed block.
  if (block.name == name) return &block;
  for (auto& child : block.children) {
    if (Block* found = componentIn<Block>(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

const Value* find(const ObjectBlock& block, std::string_view path) {
  return findIn<const ObjectBlock>(block, path);
}
Value* find(ObjectBlock& block, std::string_view path) {
  return findIn<ObjectBlock>(block, path);
}
const ObjectBlock* findComponent(const ObjectBlock& block, std::string_view name) {
  return componentIn<const ObjectBlock>(block, name);
}
ObjectBlock* findComponent(ObjectBlock& block, std::string_view name) {
  return componentIn<ObjectBlock>(block, name);
}

}  // namespace pru::proptext

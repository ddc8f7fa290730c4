// Values of a flat tree found by their paths, and blocks by their names.
#include <pru/proptext/flat_tree.h>

#include <utility>

#include "lookup/path_parts.h"

namespace pru::proptext {
namespace {

std::string_view segmentOf(BlockRef block) {
  return block.name().empty() ? block.className() : block.name();
}

std::optional<ValueRef> inLines(NodeRange<LineRef> lines, std::string_view rest);

// rest: what follows a value's line path: nothing, or [N] into a list or a collection.
std::optional<ValueRef> inValue(ValueRef value, std::string_view rest) {
  if (rest.empty()) return value;
  std::size_t index = 0;
  if (!takeIndex(rest, index)) return std::nullopt;
  if (value.is(NodeKind::List)) {
    for (ValueRef item : value.items()) {
      if (index-- == 0) return inValue(item, rest);
    }
  } else if (value.is(NodeKind::Collection)) {
    for (ItemRef item : value.collectionItems()) {
      if (index-- == 0) {
        if (!takePoint(rest)) return std::nullopt;
        return inLines(item.properties(), rest);
      }
    }
  }
  return std::nullopt;
}

// rest: a line path first ("Font.Height@2[1]").
std::optional<ValueRef> inLines(NodeRange<LineRef> lines, std::string_view rest) {
  Occurrences<std::string_view> seen;
  for (LineRef line : lines) {
    const std::string_view path = line.path();
    if (!rest.starts_with(path) || !endsName(rest, path.size(), "@[")) continue;
    std::string_view after = rest.substr(path.size());
    if (takeOccurrence(after) != seen.count(path)) continue;
    if (std::optional<ValueRef> found = inValue(line.value(), after)) return found;
  }
  return std::nullopt;
}

// rest: what follows the block's own name: nothing (the block, no value) or ".member...".
std::optional<ValueRef> inBlock(BlockRef block, std::string_view rest) {
  if (!takePoint(rest)) return std::nullopt;
  if (std::optional<ValueRef> found = inLines(block.properties(), rest)) return found;
  Occurrences<std::pair<std::string_view, std::string_view>> seen;
  for (BlockRef child : block.children()) {
    const std::string_view segment = segmentOf(child);
    if (!rest.starts_with(segment) || !endsName(rest, segment.size(), ".@")) continue;
    std::string_view after = rest.substr(segment.size());
    if (takeOccurrence(after) != seen.count({child.name(), child.className()})) continue;
    if (std::optional<ValueRef> found = inBlock(child, after)) return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ValueRef> BlockRef::find(std::string_view path) const {
  const std::string_view segment = segmentOf(*this);
  if (!path.starts_with(segment) || !endsName(path, segment.size(), ".")) return std::nullopt;
  return inBlock(*this, path.substr(segment.size()));
}

std::optional<BlockRef> BlockRef::child(std::string_view name) const {
  for (BlockRef block : children()) {
    if (block.name() == name) return block;
  }
  return std::nullopt;
}

std::optional<ValueRef> PropertyTree::find(std::string_view path) const& {
  if (empty()) return std::nullopt;
  return root().find(path);
}

std::optional<BlockRef> PropertyTree::component(std::string_view name) const& {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].kind == NodeKind::Block && nameOf(i) == name) return BlockRef(*this, i);
  }
  return std::nullopt;
}

}  // namespace pru::proptext

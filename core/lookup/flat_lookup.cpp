// Values of a flat tree found by their paths, and blocks by their names.
#include <pru/proptext/flat_tree.h>

#include <utility>

#include "lookup/locate.h"
#include "lookup/path_parts.h"

namespace pru::proptext {
namespace {

std::string_view segmentOf(BlockRef block) {
  return block.name().empty() ? block.className() : block.name();
}

// A walk down one path; `path` whole, for the offsets of what is found.
class Walk {
 public:
  explicit Walk(std::string_view path) : path_(path) {}

  // rest: what follows a block's own name: nothing (the block) or ".member...".
  std::optional<Located> inBlock(BlockRef block, std::string_view rest) {
    if (!takePoint(rest)) return std::nullopt;
    if (std::optional<Located> found = inLines(block.properties(), rest, true)) return found;
    Occurrences<std::pair<std::string_view, std::string_view>> seen;
    for (BlockRef child : block.children()) {
      std::string_view after = rest;
      if (!takeBlock(child, after, seen)) continue;
      if (std::optional<Located> found = inBlock(child, after)) return found;
    }
    return std::nullopt;
  }

  std::optional<BlockRef> block(BlockRef block, std::string_view rest) {
    if (rest.empty()) return block;
    if (!takePoint(rest)) return std::nullopt;
    Occurrences<std::pair<std::string_view, std::string_view>> seen;
    for (BlockRef child : block.children()) {
      std::string_view after = rest;
      if (!takeBlock(child, after, seen)) continue;
      if (std::optional<BlockRef> found = this->block(child, after)) return found;
    }
    return std::nullopt;
  }

 private:
  // Whether rest begins with the child's name (or class) and occurrence; taken off if so.
  static bool takeBlock(BlockRef child, std::string_view& rest,
                        Occurrences<std::pair<std::string_view, std::string_view>>& seen) {
    const std::string_view segment = segmentOf(child);
    if (!rest.starts_with(segment) || !endsName(rest, segment.size(), ".@")) return false;
    std::string_view after = rest.substr(segment.size());
    if (takeOccurrence(after) != seen.count({child.name(), child.className()})) return false;
    rest = after;
    return true;
  }

  // rest: a line path first ("Font.Height@2[1]"); top: the lines of a block.
  std::optional<Located> inLines(NodeRange<LineRef> lines, std::string_view rest, bool top) {
    Occurrences<std::string_view> seen;
    for (LineRef line : lines) {
      const std::string_view path = line.path();
      if (!rest.starts_with(path) || !endsName(rest, path.size(), "@[")) continue;
      std::string_view after = rest.substr(path.size());
      if (takeOccurrence(after) != seen.count(path)) continue;
      if (top) {
        line_ = line;
        suffix_ = path_.size() - after.size();
      }
      if (std::optional<ValueRef> found = inValue(line.value(), after)) {
        return Located{*found, *line_, suffix_};
      }
    }
    return std::nullopt;
  }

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
          std::optional<Located> found = inLines(item.properties(), rest, false);
          if (found) return found->value;
          return std::nullopt;
        }
      }
    }
    return std::nullopt;
  }

  std::string_view path_;
  std::optional<LineRef> line_;
  std::size_t suffix_ = 0;
};

// The part of path after block's own name, or nothing when the path does not begin with it.
std::optional<std::string_view> afterOwnName(BlockRef block, std::string_view path) {
  const std::string_view segment = segmentOf(block);
  if (!path.starts_with(segment) || !endsName(path, segment.size(), ".")) return std::nullopt;
  return path.substr(segment.size());
}

}  // namespace

std::optional<Located> locate(BlockRef block, std::string_view path) {
  const std::optional<std::string_view> rest = afterOwnName(block, path);
  if (!rest) return std::nullopt;
  return Walk(path).inBlock(block, *rest);
}

std::optional<BlockRef> locateBlock(BlockRef block, std::string_view path) {
  const std::optional<std::string_view> rest = afterOwnName(block, path);
  if (!rest) return std::nullopt;
  return Walk(path).block(block, *rest);
}

std::optional<ValueRef> BlockRef::find(std::string_view path) const {
  const std::optional<Located> found = locate(*this, path);
  if (!found) return std::nullopt;
  return found->value;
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

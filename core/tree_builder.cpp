// Appends blocks, lines and values to a flat tree, every name and value in the tree's arenas.
#include <pru/proptext/tree_builder.h>

#include <bit>
#include <limits>
#include <utility>

#include "tree/tree_access.h"

namespace pru::proptext {

// The name's offset is the arena's size before the append, so setName must run first. Resetting
// the node matters because new chunks are allocated uninitialized and setName only ORs its flag
// in.
std::size_t TreeBuilder::push(NodeKind kind, std::string_view name) {
  TreeAccess tree(tree_);
  const std::size_t index = tree.size();
  Node& n = tree.push();
  n = Node{};
  n.kind = kind;
  std::string& names = tree.names();
  tree.setName(index, names.size(), name.size(), true);
  names.append(name);
  return index;
}

// Stores the index just past the node's last descendant, so call it once they are all pushed: a
// node at 4 with descendants 5 to 9 gets 10.
void TreeBuilder::close(std::size_t index) {
  TreeAccess tree(tree_);
  tree.node(index).data = tree.size();
}

// The list stays open: its texts are the nodes that follow, and its end is set only when close()
// gets the returned index. The reserve only spares regrowth.
std::size_t TreeBuilder::beginCodePageTexts(std::string_view path, std::size_t bytes) {
  const std::size_t index = push(NodeKind::List, path);
  std::string& arena = TreeAccess(tree_).bytes();
  arena.reserve(arena.size() + bytes);
  return index;
}

void TreeBuilder::codePageText(std::string_view bytes) {
  const std::size_t item = push(NodeKind::Text, {});
  TreeAccess tree(tree_);
  tree.node(item).flags |= PropertyTree::kTextInCodePage;
  tree.setView(item, tree.bytes().size(), bytes.size());
  tree.bytes().append(bytes);
}

void TreeBuilder::beginBlock(BlockKind kind, std::string_view name, std::string_view className,
                             std::optional<std::int64_t> position) {
  TreeAccess tree(tree_);
  if (!open_.empty() && !hasChildren_.back()) {
    // The class name node sits right after its block and holds where nested blocks start. With a
    // block at 0 and lines at 2 and 3, node 1 gets 4; the block's own lines must therefore all
    // come before its first nested block.
    tree.node(open_.back() + 1).data = tree.size();  // the first nested block
    hasChildren_.back() = true;
  }
  const std::size_t index = push(NodeKind::Block, name);
  // ORed in, since push() has already set the flag that places the name in the arena.
  tree.node(index).flags |=
      static_cast<std::uint8_t>(static_cast<unsigned>(kind) << PropertyTree::kBlockKindShift);
  push(NodeKind::ClassName, className);
  if (position)
    tree.node(push(NodeKind::Position, {})).data = static_cast<std::uint64_t>(*position);
  open_.push_back(index);
  hasChildren_.push_back(false);
}

void TreeBuilder::endBlock() {
  TreeAccess tree(tree_);
  const std::size_t index = open_.back();
  // With no nested block, the start of the children equals the block's end, giving an empty range.
  // A block must be open here.
  if (!hasChildren_.back()) tree.node(index + 1).data = tree.size();
  close(index);
  open_.pop_back();
  hasChildren_.pop_back();
}

void TreeBuilder::line(std::string_view path, const Value& v) {
  value(push(NodeKind::Null, path), v);
}

void TreeBuilder::line(std::string_view path, std::int64_t integer) {
  TreeAccess tree(tree_);
  const std::size_t index = push(NodeKind::Integer, path);
  // 2147483647 stays an Integer and 2147483648 becomes an Int64; the data is the same 64-bit value
  // either way.
  const bool fits = integer >= std::numeric_limits<std::int32_t>::min() &&
                    integer <= std::numeric_limits<std::int32_t>::max();
  tree.node(index).kind = fits ? NodeKind::Integer : NodeKind::Int64;
  tree.node(index).data = static_cast<std::uint64_t>(integer);
}

void TreeBuilder::value(std::size_t index, const Value& v) {
  TreeAccess tree(tree_);
  // Relies on NodeKind listing the value kinds in the order of the variant's alternatives.
  tree.node(index).kind = static_cast<NodeKind>(v.v.index());
  auto setData = [&](std::uint64_t bits) { tree.node(index).data = bits; };
  if (const auto* x = v.get<Integer>())
    return setData(static_cast<std::uint64_t>(std::int64_t{x->value}));
  if (const auto* x = v.get<Int64>()) return setData(static_cast<std::uint64_t>(x->value));
  if (const auto* x = v.get<Float>()) return setData(std::bit_cast<std::uint64_t>(x->value));
  if (const auto* x = v.get<Single>()) return setData(std::bit_cast<std::uint32_t>(x->value));
  if (const auto* x = v.get<Currency>())
    return setData(static_cast<std::uint64_t>(x->tenThousandths));
  if (const auto* x = v.get<DateTime>()) return setData(std::bit_cast<std::uint64_t>(x->value));
  if (const auto* x = v.get<Boolean>()) return setData(x->value ? 1 : 0);
  if (v.is<Nil>() || v.is<Null>()) return setData(0);
  if (const auto* x = v.get<Text>()) {
    // Marks the view as one into an arena; the reader leaves this flag unset for views into the
    // source text. Here offset and size count UTF-16 units.
    tree.node(index).flags |= PropertyTree::kValueInArena;
    tree.setView(index, tree.texts().size(), x->chars.size());
    tree.texts().append(x->chars);
    return;
  }
  if (const auto* x = v.get<Identifier>()) {
    tree.node(index).flags |= PropertyTree::kValueInArena;
    tree.setView(index, tree.names().size(), x->name.size());
    tree.names().append(x->name);
    return;
  }
  if (const auto* x = v.get<Binary>()) {
    // Needs no flag, as the reader puts binary data in this arena too.
    tree.setView(index, tree.bytes().size(), x->bytes.size());
    tree.bytes().append(x->bytes);
    return;
  }
  if (const auto* set = v.get<Set>()) {
    for (const std::string& member : set->members) push(NodeKind::Member, member);
  } else if (const auto* list = v.get<List>()) {
    // Each item is written whole, with its descendants, before the next, so a subtree is one
    // unbroken run of nodes. An empty list closes at index + 1.
    for (const Value& item : list->items) value(push(NodeKind::Null, {}), item);
  } else if (const auto* x = v.get<Collection>()) {
    for (const CollectionItem& item : x->items) {
      const std::size_t itemIndex = push(NodeKind::Item, {});
      for (const PropertyLine& l : item.properties) line(l.path, l.value);
      close(itemIndex);
    }
  }
  close(index);
}

PropertyTree TreeBuilder::finish() {
  // Blocks still open are forgotten without getting their end, so each beginBlock() needs its
  // endBlock() first.
  open_.clear();
  hasChildren_.clear();
  return std::move(tree_);
}

}  // namespace pru::proptext

// Appends blocks, lines and values to a flat tree, every name and value in the tree's arenas.
#include <pru/proptext/tree_builder.h>

#include <bit>
#include <limits>
#include <utility>

namespace pru::proptext {

std::size_t TreeBuilder::push(NodeKind kind, std::string_view name) {
  const std::size_t index = tree_.nodes().size();
  Node& n = tree_.nodes().push();
  n = Node{};
  n.kind = kind;
  std::string& names = tree_.names();
  tree_.setName(index, names.size(), name.size(), true);
  names.append(name);
  return index;
}

void TreeBuilder::beginBlock(BlockKind kind, std::string_view name, std::string_view className,
                             std::optional<std::int64_t> position) {
  if (!open_.empty() && !hasChildren_.back()) {
    tree_.nodes()[open_.back() + 1].data = tree_.nodes().size();  // the first nested block
    hasChildren_.back() = true;
  }
  const std::size_t index = push(NodeKind::Block, name);
  tree_.nodes()[index].flags |=
      static_cast<std::uint8_t>(static_cast<unsigned>(kind) << PropertyTree::kBlockKindShift);
  push(NodeKind::ClassName, className);
  if (position)
    tree_.nodes()[push(NodeKind::Position, {})].data = static_cast<std::uint64_t>(*position);
  open_.push_back(index);
  hasChildren_.push_back(false);
}

void TreeBuilder::endBlock() {
  const std::size_t index = open_.back();
  if (!hasChildren_.back()) tree_.nodes()[index + 1].data = tree_.nodes().size();
  close(index);
  open_.pop_back();
  hasChildren_.pop_back();
}

void TreeBuilder::line(std::string_view path, const Value& v) {
  value(push(NodeKind::Null, path), v);
}

void TreeBuilder::line(std::string_view path, std::int64_t integer) {
  const std::size_t index = push(NodeKind::Integer, path);
  const bool fits = integer >= std::numeric_limits<std::int32_t>::min() &&
                    integer <= std::numeric_limits<std::int32_t>::max();
  tree_.nodes()[index].kind = fits ? NodeKind::Integer : NodeKind::Int64;
  tree_.nodes()[index].data = static_cast<std::uint64_t>(integer);
}

void TreeBuilder::value(std::size_t index, const Value& v) {
  tree_.nodes()[index].kind = static_cast<NodeKind>(v.v.index());
  auto setData = [&](std::uint64_t bits) { tree_.nodes()[index].data = bits; };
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
    tree_.nodes()[index].flags |= PropertyTree::kValueInArena;
    tree_.setView(index, tree_.texts().size(), x->chars.size());
    tree_.texts().append(x->chars);
    return;
  }
  if (const auto* x = v.get<Identifier>()) {
    tree_.nodes()[index].flags |= PropertyTree::kValueInArena;
    tree_.setView(index, tree_.names().size(), x->name.size());
    tree_.names().append(x->name);
    return;
  }
  if (const auto* x = v.get<Binary>()) {
    tree_.setView(index, tree_.bytes().size(), x->bytes.size());
    tree_.bytes().append(x->bytes);
    return;
  }
  if (const auto* set = v.get<Set>()) {
    for (const std::string& member : set->members) push(NodeKind::Member, member);
  } else if (const auto* list = v.get<List>()) {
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
  open_.clear();
  hasChildren_.clear();
  return std::move(tree_);
}

}  // namespace pru::proptext

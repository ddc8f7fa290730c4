// The conversions between the flat tree and the nested, owned form (ObjectBlock).
#include <string>
#include <vector>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>
#include <pru/proptext/tree_builder.h>

namespace pru::proptext {
namespace {

// Copies a tree between its nested and its flat form. Towards the flat form, blocks go to a single
// TreeBuilder in pre-order, and its finish() gives the tree. The other way, blocks, lines and
// values are rebuilt recursively, with names and paths copied into strings that the result owns.
// Lists and collections recurse through toValue, a collection by way of its items' property lines.
void addLines(TreeBuilder& builder, const std::vector<PropertyLine>& lines) {
  for (const PropertyLine& line : lines) builder.line(line.path, line.value);
}

void addBlock(TreeBuilder& builder, const ObjectBlock& block) {
  builder.beginBlock(block.kind, block.name, block.className, block.position);
  // The builder wants a block's lines before its nested blocks, and endBlock only after both,
  // since what is added goes to the block still open.
  addLines(builder, block.properties);
  for (const ObjectBlock& child : block.children) addBlock(builder, child);
  builder.endBlock();
}

std::vector<PropertyLine> linesOf(NodeRange<LineRef> lines) {
  std::vector<PropertyLine> out;
  for (LineRef line : lines)
    out.push_back(PropertyLine{std::string(line.path()), toValue(line.value())});
  return out;
}

}  // namespace

PropertyTree toTree(const ObjectBlock& block) {
  TreeBuilder builder;
  addBlock(builder, block);
  return builder.finish();
}

ObjectBlock toBlock(const PropertyTree& tree) {
  // An empty tree has no root to convert, so it becomes a default block.
  return tree.empty() ? ObjectBlock{} : toBlock(tree.root());
}

ObjectBlock toBlock(BlockRef block) {
  ObjectBlock out;
  out.kind = block.kind();
  out.name = std::string(block.name());
  out.className = std::string(block.className());
  out.position = block.position();
  out.properties = linesOf(block.properties());
  for (BlockRef child : block.children()) out.children.push_back(toBlock(child));
  return out;
}

namespace {

// Each kind on its own, out of line: toValue recurses through lists and collections, and its
// frame stays small, also under the sanitizers.
[[gnu::noinline]] Value scalarValue(ValueRef value) {
  switch (value.kind()) {
    case NodeKind::Integer:
      return Integer{static_cast<std::int32_t>(value.integer())};
    case NodeKind::Int64:
      return Int64{value.integer()};
    case NodeKind::Float:
      return Float{value.number()};
    case NodeKind::Single:
      return Single{value.single()};
    case NodeKind::Currency:
      // Taken as the stored integer, not through number(), so no digits are lost to a double.
      return Currency{value.integer()};
    case NodeKind::DateTime:
      return DateTime{value.number()};
    case NodeKind::Text:
      return Text{value.text()};
    case NodeKind::Identifier:
      return Identifier{std::string(value.identifier())};
    case NodeKind::Boolean:
      return Boolean{value.boolean()};
    case NodeKind::Nil:
      return Nil{};
    case NodeKind::Binary:
      return Binary{std::string(value.binary())};
    case NodeKind::Set: {
      Set set;
      for (MemberRef member : value.members()) set.members.emplace_back(member.name());
      return set;
    }
    // Null values end here, as would any kind not listed above; lists and collections do not,
    // since toValue takes them first.
    default:
      return Null{};
  }
}

[[gnu::noinline]] void fillList(ValueRef value, Value& out) {
  // The list is built in place inside out, so it need not be moved there once filled; each toValue
  // call below fills a Value of its own.
  List& list = out.v.emplace<List>();
  for (ValueRef item : value.items()) list.items.push_back(toValue(item));
}

[[gnu::noinline]] void fillCollection(ValueRef value, Value& out) {
  Collection& collection = out.v.emplace<Collection>();
  for (ItemRef item : value.collectionItems()) {
    collection.items.push_back(CollectionItem{linesOf(item.properties())});
  }
}

}  // namespace

Value toValue(ValueRef value) {
  Value out;
  if (value.is(NodeKind::List)) {
    fillList(value, out);
  } else if (value.is(NodeKind::Collection)) {
    fillCollection(value, out);
  } else {
    out = scalarValue(value);
  }
  return out;
}
}  // namespace pru::proptext

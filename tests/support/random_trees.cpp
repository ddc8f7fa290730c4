// Builds random trees and edits them, from a seeded generator.
#include "tests/support/random_trees.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace changes_testing {
namespace {

using pru::proptext::ObjectBlock;
using pru::proptext::PropertyLine;
using pru::proptext::Value;

// Both entry points draw on the one Random passed by reference: randomTree grows a tree
// recursively through block, and editTree applies a run of small changes in place through
// editOnce. Each edit gathers the tree's blocks afresh, picks one and changes its lines or
// children. The values come from valueFor, which chooses their kind by the line's name. Since
// every choice consumes draws from that shared generator, adding, removing or reordering a draw
// changes what a given seed yields from there on.
constexpr std::array<std::u16string_view, 10> kWords = {
    u"Prueba", u"de", u"grabaci\u00f3n", u"lectura", u"componentes", u"it's",
    u"a\tb",   u"",   u"Guardar",        u"\u20ac"};
constexpr std::array<std::string_view, 4> kColors = {"clRed", "clBtnFace", "clWindow", "clBlue"};
constexpr std::array<std::string_view, 3> kStyles = {"fsBold", "fsItalic", "fsUnderline"};
constexpr std::array<std::string_view, 9> kLineNames = {
    "Left", "Top", "Caption", "Color", "Font.Style", "Lines.Strings", "Columns", "Scale", "Tag"};

// Joins zero to three words with single spaces. As one of the words is empty, the result can also
// be empty with n at 1, or begin or end with a space.
std::u16string words(Random& r) {
  std::u16string out;
  const int n = r.below(4);
  for (int i = 0; i < n; ++i) {
    if (i > 0) out += u' ';
    out += kWords[static_cast<std::size_t>(r.below(kWords.size()))];
  }
  return out;
}

pru::proptext::Text text(Random& r) {
  return pru::proptext::Text{words(r)};
}

pru::proptext::CollectionItem column(Random& r) {
  pru::proptext::CollectionItem item;
  item.properties.push_back({"Caption", text(r)});
  item.properties.push_back({"Width", pru::proptext::Integer{40 + r.below(4) * 10}});
  return item;
}

// A value for a line of that name; sometimes of another kind.
Value valueFor(std::string_view name, Random& r) {
  if (name == "Caption") return text(r);
  if (name == "Color")
    return pru::proptext::Identifier{std::string(kColors[static_cast<std::size_t>(r.below(4))])};
  if (name == "Font.Style") {
    pru::proptext::Set set;
    for (std::string_view style : kStyles) {
      if (r.chance(40)) set.members.emplace_back(style);
    }
    return set;
  }
  if (name == "Lines.Strings") {
    pru::proptext::List list;
    const int n = r.below(8);
    for (int i = 0; i < n; ++i) list.items.emplace_back(text(r));
    return list;
  }
  if (name == "Columns") {
    pru::proptext::Collection columns;
    const int n = r.below(4);
    for (int i = 0; i < n; ++i) columns.items.push_back(column(r));
    return columns;
  }
  // Quarters from 0 to 1.75, which binary floating point holds exactly.
  if (name == "Scale") return pru::proptext::Float{r.below(8) / 4.0};
  return pru::proptext::Integer{r.below(5) * 8};
}

// The counter goes up before the recursion, so names are unique and run in preorder: the root
// takes B1, its first child B2. Lines follow the order of kLineNames, each name at most once.
ObjectBlock block(Random& r, int depth, int& counter) {
  ObjectBlock b;
  b.name = "B" + std::to_string(++counter);
  b.className = r.chance(50) ? "TPanel" : "TButton";
  for (std::string_view name : kLineNames) {
    if (r.chance(45)) b.properties.push_back({std::string(name), valueFor(name, r)});
  }
  // Ends the recursion: blocks at depth 3 get no children. With up to four children each, a tree
  // has at most 1 + 4 + 16 + 64 = 85 blocks.
  const int children = depth < 3 ? r.below(5) : 0;
  for (int i = 0; i < children; ++i) b.children.push_back(block(r, depth + 1, counter));
  return b;
}

// The pointers lead into the child vectors themselves, so they hold only until one of those
// vectors is changed.
void allBlocks(ObjectBlock& b, std::vector<ObjectBlock*>& out) {
  out.push_back(&b);
  for (ObjectBlock& child : b.children) allBlocks(child, out);
}

template <typename T>
void move(std::vector<T>& items, Random& r) {
  if (items.size() < 2) return;
  const auto from = static_cast<std::size_t>(r.below(static_cast<int>(items.size())));
  T item = std::move(items[from]);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
  // Drawn after the erase, with one extra place for the end. The item can land where it was: from
  // 1 and to 1 leave the order as before.
  const auto to = static_cast<std::size_t>(r.below(static_cast<int>(items.size()) + 1));
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
}

void editList(pru::proptext::List& list, Random& r) {
  const int roll = r.below(3);
  auto& items = list.items;
  // May equal the size, which suits an insertion at the end; erasing and replacing clamp it to the
  // last item.
  const int at = r.below(static_cast<int>(items.size()) + 1);
  if (roll == 0 || items.empty()) {
    items.insert(items.begin() + at, Value{text(r)});
  } else if (roll == 1) {
    items.erase(items.begin() + std::min(at, static_cast<int>(items.size()) - 1));
  } else {
    items[static_cast<std::size_t>(std::min(at, static_cast<int>(items.size()) - 1))] = text(r);
  }
}

void editLine(PropertyLine& line, Random& r) {
  if (auto* list = std::get_if<pru::proptext::List>(&line.value.v); list && r.chance(80)) {
    return editList(*list, r);
  }
  if (auto* c = std::get_if<pru::proptext::Collection>(&line.value.v);
      c && !c->items.empty() && r.chance(80)) {
    auto& item = c->items[static_cast<std::size_t>(r.below(static_cast<int>(c->items.size())))];
    // The last property is the Width that column adds after Caption. The new 100 to 199 lies
    // outside column's 40 to 70, so the first such edit always shows.
    item.properties.back().value = pru::proptext::Integer{100 + r.below(100)};
    return;
  }
  // Names that valueFor doesn't know, such as those made from a prefix, get an integer here, even
  // where the line held a list.
  line.value = valueFor(line.path, r);
}

void editOnce(ObjectBlock& root, Random& r, const std::string& prefix, int& counter) {
  std::vector<ObjectBlock*> blocks;
  allBlocks(root, blocks);
  ObjectBlock& b = *blocks[static_cast<std::size_t>(r.below(static_cast<int>(blocks.size())))];
  auto& lines = b.properties;
  switch (r.below(8)) {
    case 0:
    case 1:
      if (!lines.empty()) {
        editLine(lines[static_cast<std::size_t>(r.below(static_cast<int>(lines.size())))], r);
        return;
      }
      // A block without lines gains one instead.
      [[fallthrough]];
    case 2: {
      const std::string name = prefix + std::to_string(++counter);
      const auto at = r.below(static_cast<int>(lines.size()) + 1);
      // Asks for the value under "Lines.Strings", not the new name, so that the added line holds a
      // list.
      lines.insert(lines.begin() + at, PropertyLine{name, valueFor("Lines.Strings", r)});
      return;
    }
    case 3:
      if (!lines.empty()) lines.erase(lines.begin() + r.below(static_cast<int>(lines.size())));
      return;
    case 4:
      return move(lines, r);
    case 5: {
      if (&b != &root && r.chance(30)) return;  // blocks are added less often than lines
      ObjectBlock child;
      child.name = prefix + std::to_string(++counter);
      child.className = "TEdit";
      child.properties.push_back({"Text", text(r)});
      const auto at = r.below(static_cast<int>(b.children.size()) + 1);
      b.children.insert(b.children.begin() + at, std::move(child));
      return;
    }
    case 6:
      if (!b.children.empty()) {
        b.children.erase(b.children.begin() + r.below(static_cast<int>(b.children.size())));
      }
      return;
    default:
      return move(b.children, r);
  }
}

}  // namespace

ObjectBlock randomTree(Random& random) {
  int counter = 0;
  ObjectBlock root = block(random, 0, counter);
  // Renamed only after the build, so B1 is used up and the children start at B2.
  root.name = "Pru";
  root.className = "TPru";
  return root;
}

// Numbering restarts on each call and is shared by added lines and blocks; separate calls on one
// tree need different prefixes to keep added names distinct. The count is an upper limit on
// changes, as an edit may find nothing to remove or move.
void editTree(ObjectBlock& block, Random& random, int count, const std::string& prefix) {
  int counter = 0;
  for (int i = 0; i < count; ++i) editOnce(block, random, prefix, counter);
}

}  // namespace changes_testing

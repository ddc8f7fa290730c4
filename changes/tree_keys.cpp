// Hashes every node of a tree in one pass from its last node to its first, and compares parts
// of trees exactly, kind by kind.
#include "changes/tree_keys.h"

#include <charconv>
#include <cstring>

#include <pru/proptext/value_form.h>
#include "changes/hash.h"

namespace pru::proptext {
namespace {

using pru::proptext::BlockRef;
using pru::proptext::ItemRef;
using pru::proptext::LineRef;
using pru::proptext::MemberRef;
using pru::proptext::NodeKind;
using pru::proptext::PropertyTree;
using pru::proptext::ValueRef;

// Seeds that keep the families of forms apart.
constexpr std::uint64_t kNumberSeed = 0x6E756D6265720001;
constexpr std::uint64_t kWordSeed = 0x776F726473000002;
constexpr std::uint64_t kTextSeed = 0x7465787473000003;
constexpr std::uint64_t kSetSeed = 0x7365747300000004;
constexpr std::uint64_t kBinarySeed = 0x62696E6172790005;
constexpr std::uint64_t kListSeed = 0x6C69737473000006;
constexpr std::uint64_t kCollectionSeed = 0x636F6C6C65630007;
constexpr std::uint64_t kItemSeed = 0x6974656D73000008;
constexpr std::uint64_t kBlockSeed = 0x626C6F636B730009;
constexpr std::uint64_t kNameSeed = 0x6E616D657300000A;

// What a value without inner values is written as: a whole number (an integer, or a floating
// point number that the writer writes without point or exponent, such as 1.0), or a word of
// any other form (0.5, 15000c, clRed, True).
struct ScalarKey {
  bool number;
  std::int64_t value;
  std::string_view form;
};

ScalarKey scalarKey(ValueRef v, ScalarBuffer& buffer) {
  if (v.is(NodeKind::Integer) || v.is(NodeKind::Int64)) return {true, v.integer(), {}};
  const std::string_view form = scalarForm(v, buffer);
  if (v.is(NodeKind::Float)) {
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(form.data(), form.data() + form.size(), whole);
    if (error == std::errc() && end == form.data() + form.size()) return {true, whole, {}};
  }
  return {false, 0, form};
}

// Whether two ranges hold as many elements, pairwise alike.
template <typename Range, typename Same>
bool pairwise(const Range& x, const Range& y, Same same) {
  auto p = x.begin();
  auto q = y.begin();
  for (; p != x.end() && q != y.end(); ++p, ++q) {
    if (!same(*p, *q)) return false;
  }
  return p == x.end() && q == y.end();
}

std::uint64_t nameHash(std::string_view name) {
  return hashBytes(name, kNameSeed);
}

std::uint64_t linesHash(std::uint64_t h, pru::proptext::NodeRange<LineRef> lines,
                        const std::vector<std::uint64_t>& hashes) {
  for (LineRef line : lines) {
    h = combineHash(h, nameHash(line.path()));
    h = combineHash(h, hashes[line.value().index()]);
  }
  return h;
}

}  // namespace

namespace {

// Whether a text's tokens are what appendTextForm writes for it: one quoted part of characters
// from 32 to 127 with no quote inside.
bool isOwnForm(std::string_view source) {
  if (source.size() < 2 || source.front() != '\'' || source.back() != '\'') return false;
  for (std::size_t k = 1; k + 1 < source.size(); ++k) {
    const auto c = static_cast<unsigned char>(source[k]);
    if (c < 32 || c > 127 || c == '\'') return false;
  }
  return true;
}

}  // namespace

TreeKeys::TreeKeys(const PropertyTree& tree) : tree_(&tree), hashes_(tree.nodes().size(), 0) {
  std::string scratch;
  std::u16string chars;
  ScalarBuffer buffer;
  // Pre-order backwards: every node's inner nodes are done before it.
  for (std::size_t i = hashes_.size(); i-- > 0;) {
    const NodeKind kind = tree.nodes()[i].kind;
    std::uint64_t h = 0;
    switch (kind) {
      case NodeKind::Text: {
        // One quoted run of characters that the writer quotes as they are is its own form.
        const auto source = ValueRef(tree, i).sourceText();
        if (source && isOwnForm(*source)) {
          h = hashBytes(*source, kTextSeed);
          break;
        }
        scratch.clear();
        appendTextForm(scratch, tree, i, chars);
        h = hashBytes(scratch, kTextSeed);
        break;
      }
      case NodeKind::Set: {
        h = kSetSeed;
        for (MemberRef member : ValueRef(tree, i).members())
          h = combineHash(h, nameHash(member.name()));
        break;
      }
      case NodeKind::Binary:
        h = hashBytes(ValueRef(tree, i).binary(), kBinarySeed);
        break;
      case NodeKind::List: {
        h = kListSeed;
        for (ValueRef item : ValueRef(tree, i).items()) h = combineHash(h, hashes_[item.index()]);
        break;
      }
      case NodeKind::Collection: {
        h = kCollectionSeed;
        const std::size_t end = tree.next(i);
        for (std::size_t k = i + 1; k < end; k = tree.next(k)) h = combineHash(h, hashes_[k]);
        break;
      }
      case NodeKind::Item:
        h = linesHash(kItemSeed, ItemRef(tree, i).properties(), hashes_);
        break;
      case NodeKind::Block: {
        const BlockRef block(tree, i);
        h = combineHash(kBlockSeed, static_cast<std::uint64_t>(block.kind()));
        h = combineHash(h, nameHash(block.name()));
        h = combineHash(h, nameHash(block.className()));
        const auto position = block.position();
        h = combineHash(h, position ? static_cast<std::uint64_t>(*position) : ~std::uint64_t{0});
        h = linesHash(h, block.properties(), hashes_);
        h = combineHash(h, kBlockSeed);  // the lines end here
        for (BlockRef child : block.children()) h = combineHash(h, hashes_[child.index()]);
        break;
      }
      case NodeKind::Member:
      case NodeKind::ClassName:
      case NodeKind::Position:
        break;
      default: {
        const ScalarKey key = scalarKey(ValueRef(tree, i), buffer);
        h = key.number ? combineHash(kNumberSeed, static_cast<std::uint64_t>(key.value))
                       : hashBytes(key.form, kWordSeed);
        break;
      }
    }
    hashes_[i] = h;
  }
}

bool Sameness::values(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j) {
  return a[i] == b[j] && valuesInFull(a, i, b, j);
}

bool Sameness::items(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j) {
  return a[i] == b[j] &&
         lines(a, ItemRef(a.tree(), i).properties(), b, ItemRef(b.tree(), j).properties());
}

bool Sameness::texts(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j) {
  // The same tokens are the same text: no decoding for the many that stand alike.
  const auto sourceA = ValueRef(a.tree(), i).sourceText();
  const auto sourceB = ValueRef(b.tree(), j).sourceText();
  if (sourceA && sourceB && *sourceA == *sourceB) return true;
  formA_.clear();
  formB_.clear();
  appendTextForm(formA_, a.tree(), i, scratchA_);
  appendTextForm(formB_, b.tree(), j, scratchB_);
  return formA_ == formB_;
}

bool Sameness::valuesInFull(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j) {
  const ValueRef x(a.tree(), i);
  const ValueRef y(b.tree(), j);
  const NodeKind kind = x.kind();
  switch (kind) {
    case NodeKind::Text:
      return y.is(kind) && texts(a, i, b, j);
    case NodeKind::Set:
      return y.is(kind) && pairwise(x.members(), y.members(),
                                    [](MemberRef p, MemberRef q) { return p.name() == q.name(); });
    case NodeKind::Binary:
      return y.is(kind) && x.binary() == y.binary();
    case NodeKind::List:
      return y.is(kind) && pairwise(x.items(), y.items(), [&](ValueRef p, ValueRef q) {
               return values(a, p.index(), b, q.index());
             });
    case NodeKind::Collection:
      return y.is(kind) &&
             pairwise(x.collectionItems(), y.collectionItems(),
                      [&](ItemRef p, ItemRef q) { return items(a, p.index(), b, q.index()); });
    default: {
      switch (y.kind()) {
        case NodeKind::Text:
        case NodeKind::Set:
        case NodeKind::Binary:
        case NodeKind::List:
        case NodeKind::Collection:
          return false;
        default:
          break;
      }
      ScalarBuffer bx;
      ScalarBuffer by;
      const ScalarKey kx = scalarKey(x, bx);
      const ScalarKey ky = scalarKey(y, by);
      return kx.number == ky.number && kx.value == ky.value && kx.form == ky.form;
    }
  }
}

bool Sameness::lines(const TreeKeys& a, pru::proptext::NodeRange<LineRef> x, const TreeKeys& b,
                     pru::proptext::NodeRange<LineRef> y) {
  return pairwise(x, y, [&](LineRef p, LineRef q) {
    return p.path() == q.path() && values(a, p.index(), b, q.index());
  });
}

bool Sameness::blocks(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j) {
  if (a[i] != b[j]) return false;
  const BlockRef x(a.tree(), i);
  const BlockRef y(b.tree(), j);
  if (!sameBlockKey(x, y) || !sameHeaderRest(x, y) ||
      !lines(a, x.properties(), b, y.properties())) {
    return false;
  }
  return pairwise(x.children(), y.children(),
                  [&](BlockRef p, BlockRef q) { return blocks(a, p.index(), b, q.index()); });
}

void appendInnerNodes(const PropertyTree& tree, std::size_t container,
                      std::vector<std::size_t>& out) {
  const std::size_t end = tree.next(container);
  for (std::size_t k = container + 1; k < end; k = tree.next(k)) out.push_back(k);
}

std::uint64_t blockKeyHash(BlockRef block) {
  return combineHash(nameHash(block.name()), nameHash(block.className()));
}

bool sameBlockKey(BlockRef a, BlockRef b) {
  return a.name() == b.name() && a.className() == b.className();
}

bool sameHeaderRest(BlockRef a, BlockRef b) {
  return a.kind() == b.kind() && a.position() == b.position();
}

}  // namespace pru::proptext

// Hashes every node of a tree in one pass from its last node to its first, and compares parts
// of trees exactly, kind by kind.
#include "changes/tree_keys.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include <pru/proptext/code_page.h>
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
// Names have a seed of their own, so a set member or a path doesn't hash like a word value of the
// same spelling.
constexpr std::uint64_t kNameSeed = 0x6E616D657300000A;

// What a value without inner values is written as: a whole number (an integer, or a floating
// point number that the writer writes without point or exponent, such as 1.0), or a word of
// any other form (0.5, 15000c, clRed, True).
struct ScalarKey {
  // Tells which of the other two fields counts; the unused one has a fixed default, so two keys
  // can be compared field by field.
  bool number;
  std::int64_t value;
  // A view that owns nothing: the tree and the buffer given to scalarKey must outlive the key.
  std::string_view form;
};

ScalarKey scalarKey(ValueRef v, ScalarBuffer& buffer) {
  if (v.is(NodeKind::Integer) || v.is(NodeKind::Int64)) return {true, v.integer(), {}};
  const std::string_view form = scalarForm(v, buffer);
  if (v.is(NodeKind::Float)) {
    std::int64_t whole = 0;
    // The whole form has to be digits with an optional minus sign. A float written as 1 becomes
    // the number 1; 0.5 stops at the point, and a number too large for 64 bits gives an error, so
    // both stay words.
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
  // Both must end together, or a sequence would equal a longer one that starts with it.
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

// A hash of a text's characters: each below 128 as its byte, each other as the byte 0xFF and
// its two bytes, eight bytes to a word. Texts that the writer writes alike are the same
// characters, so that this stands for their written form.
class TextHash {
 public:
  void add(char16_t c) {
    if (c < 0x80) return addByte(static_cast<std::uint8_t>(c));
    addByte(0xFF);
    addByte(static_cast<std::uint8_t>(c & 0xFF));
    addByte(static_cast<std::uint8_t>(c >> 8));
  }
  // Bytes from 0 to 127, each the character of its own value: a word at a time.
  void addAscii(const char* p, std::size_t n) {
    for (; n > 0 && filled_ != 0; --n) addByte(static_cast<std::uint8_t>(*p++));
    if constexpr (std::endian::native == std::endian::little) {  // the word addByte makes
      for (; n >= 8; n -= 8, p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
        bytes_ += 8;
      }
    }
    for (; n > 0; --n) addByte(static_cast<std::uint8_t>(*p++));
  }
  std::uint64_t finish() {
    if (filled_ > 0) {
      mix(word_);
      bytes_ += filled_;
    }
    return mixBits(h_ ^ (bytes_ * 0x87C37B91114253D5));
  }

 private:
  void addByte(std::uint8_t b) {
    word_ |= static_cast<std::uint64_t>(b) << (8 * filled_);
    if (++filled_ == 8) {
      mix(word_);
      bytes_ += 8;
      word_ = 0;
      filled_ = 0;
    }
  }
  void mix(std::uint64_t word) { h_ = (h_ ^ mixBits(word)) * 0x4CF5AD432745937F; }

  std::uint64_t h_ = kTextSeed;
  std::uint64_t word_ = 0;
  std::uint64_t bytes_ = 0;
  unsigned filled_ = 0;
};

// The end of the run of bytes from p that are neither a quote nor above 127: eight bytes at a
// time, each word's first such byte found by its flag bit.
const char* asciiRunEnd(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    for (; end - p >= 8; p += 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      const std::uint64_t quotes = word ^ (kOnes * '\'');
      // A byte of quotes is zero where a quote stands; the lowest flag is always a true one.
      const std::uint64_t flags = ((quotes - kOnes) & ~quotes & kHighs) | (word & kHighs);
      if (flags != 0) return p + std::countr_zero(flags) / 8;
    }
  }
  while (p < end && *p != '\'' && static_cast<unsigned char>(*p) <= 127) ++p;
  return p;
}

// Hashes the characters of a text's tokens (quoted parts and # codes, blanks and + between
// them) as the reader decodes them where every ASCII byte reads as itself; false for a quoted
// byte above 127, whose character depends on the code page and on the rest of its token.
bool hashTokens(std::string_view tokens, TextHash& hash) {
  const char* p = tokens.data();
  const char* const end = p + tokens.size();
  while (p < end) {
    const char c = *p;
    if (c == '\'') {
      for (++p;; ++p) {
        // The run of ASCII bytes up to the next quote or other byte, at once.
        const char* run = p;
        p = asciiRunEnd(p, end);
        hash.addAscii(run, static_cast<std::size_t>(p - run));
        if (p == end) return false;         // the reader lets no quoted part run on
        if (*p != '\'') return false;       // a byte above 127
        if (p + 1 < end && p[1] == '\'') {  // a quote in the text
          hash.add(u'\'');
          ++p;
          continue;
        }
        ++p;
        break;
      }
    } else if (c == '#') {
      unsigned value = 0;
      for (++p; p < end && *p >= '0' && *p <= '9'; ++p)
        value = (value * 10 + static_cast<unsigned>(*p - '0')) & 0xFFFF;
      hash.add(static_cast<char16_t>(value));
    } else {
      ++p;  // a blank or the + between two tokens
    }
  }
  return true;
}

// Whether the code page reads every ASCII byte as itself, as hashTokens assumes.
bool asciiIsItself() {
  static const bool itself = [] {
    const std::array<char16_t, 256>& table = pru::proptext::ansiToUnicodeTable();
    for (unsigned b = 0; b < 128; ++b) {
      if (table[b] != b) return false;
    }
    return true;
  }();
  return itself;
}

std::uint64_t textHash(const PropertyTree& tree, std::size_t node, std::u16string& chars) {
  const ValueRef value(tree, node);
  if (const auto source = value.sourceText(); source && asciiIsItself()) {
    TextHash hash;
    if (hashTokens(*source, hash)) return hash.finish();
  }
  TextHash hash;
  for (const char16_t c : value.textView(chars)) hash.add(c);
  return hash.finish();
}

}  // namespace

TreeKeys::TreeKeys(const PropertyTree& tree) : tree_(&tree), hashes_(tree.nodes().size(), 0) {
  std::u16string chars;
  ScalarBuffer buffer;
  // Pre-order backwards: every node's inner nodes are done before it.
  for (std::size_t i = hashes_.size(); i-- > 0;) {
    const NodeKind kind = tree.nodes()[i].kind;
    std::uint64_t h = 0;
    switch (kind) {
      case NodeKind::Text:
        h = textHash(tree, i, chars);
        break;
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

// The hash rules out most unequal values cheaply, and the full comparison settles the rest. This
// works only if values that compare alike also hash alike, so a change to one has to be made to
// the other.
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

// Leaves out the hash check for this node only; inner values and items still go through theirs.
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
    // Kinds may differ here, since an integer can equal a float. A container on the other side is
    // turned away first, because scalarKey is for values without inner ones.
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
      // One buffer for each side, as both forms are needed at once for the comparison.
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

// Differing hashes end it at once. Equal ones are confirmed by comparing header, lines and nested
// blocks, so a collision can't make two different blocks pass as the same.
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

// Gives the direct inner nodes only, in their order, and adds to out without clearing it.
void appendInnerNodes(const PropertyTree& tree, std::size_t container,
                      std::vector<std::size_t>& out) {
  const std::size_t end = tree.next(container);
  for (std::size_t k = container + 1; k < end; k = tree.next(k)) out.push_back(k);
}

// Covers just what sameBlockKey compares. The two must stay in step, or blocks with equal keys
// could get different hashes.
std::uint64_t blockKeyHash(BlockRef block) {
  return combineHash(nameHash(block.name()), nameHash(block.className()));
}

bool sameBlockKey(BlockRef a, BlockRef b) {
  return a.name() == b.name() && a.className() == b.className();
}

// The part of the header outside the key: when it differs, a paired block has a changed header but
// is still the same block.
bool sameHeaderRest(BlockRef a, BlockRef b) {
  return a.kind() == b.kind() && a.position() == b.position();
}

}  // namespace pru::proptext

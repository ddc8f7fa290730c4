// The flat tree between components and property text: nodes in pre-order in a few arenas,
// and the refs that walk it (BlockRef, LineRef, ValueRef), find values by path and read them
// by type.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <pru/proptext/nested_tree.h>

namespace pru::proptext {

// What a node is. The value kinds come first, in the order of ValueVariant's alternatives.
enum class NodeKind : std::uint8_t {
  Integer,
  Int64,
  Float,
  Single,
  Currency,
  DateTime,
  Text,
  Identifier,
  Boolean,
  Nil,
  Null,
  Set,
  List,
  Collection,
  Binary,
  Member,     // a set's element: its name
  Item,       // a collection item: its property lines follow
  Block,      // a block's header: its name; the class node follows
  ClassName,  // the block's class name; a position node may follow
  Position,   // the header's index
};

// One entry of the tape, 16 bytes. Every node has a name view (a property line's path, a
// block's or a member's name, empty for a list item) and 64 bits of data: a number's bits,
// a view of a text, identifier or binary value, or, for a block, a set, a list, a collection
// or an item, the index just past its last descendant.
struct Node {
  std::uint32_t nameOffset;     // the low 32 bits of the name's offset
  std::uint8_t nameOffsetHigh;  // the next 8 bits: offsets up to 2^40
  std::uint8_t nameSize;        // kLongSize8: the size is kept in the long sizes
  NodeKind kind;
  std::uint8_t flags;
  std::uint64_t data;
};
static_assert(sizeof(Node) == 16);

class TreeAccess;

// The tree's nodes in fixed chunks: nodes never move while the tape grows, and growing never
// copies what was written. The chunks stay allocated through a new read into the same tree.
class NodeStore {
 public:
  static constexpr unsigned kChunkBits = 14;
  static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;

  std::size_t size() const { return size_; }
  const Node& operator[](std::size_t i) const {
    return chunks_[i >> kChunkBits][i & (kChunkSize - 1)];
  }

 private:
  friend class PropertyTree;
  friend class TreeAccess;

  std::vector<std::unique_ptr<Node[]>> chunks_;
  std::size_t size_ = 0;
};

class PropertyTree;
class ValueRef;
class LineRef;
class ItemRef;
class BlockRef;

// The nodes from first up to last, each one step along (past a node's descendants).
template <typename Ref>
class NodeRange {
 public:
  class iterator {
   public:
    using value_type = Ref;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const PropertyTree* tree, std::size_t index) : tree_(tree), index_(index) {}
    Ref operator*() const { return Ref(*tree_, index_); }
    inline iterator& operator++();
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return index_ == other.index_; }

   private:
    const PropertyTree* tree_ = nullptr;
    std::size_t index_ = 0;
  };

  NodeRange(const PropertyTree& tree, std::size_t first, std::size_t last)
      : tree_(&tree), first_(first), last_(last) {}
  iterator begin() const { return iterator(tree_, first_); }
  iterator end() const { return iterator(tree_, last_); }
  bool empty() const { return first_ == last_; }
  std::size_t size() const { return static_cast<std::size_t>(std::distance(begin(), end())); }

 private:
  const PropertyTree* tree_;
  std::size_t first_;
  std::size_t last_;
};

// A set's element, by name.
class MemberRef {
 public:
  MemberRef(const PropertyTree& tree, std::size_t index) : tree_(&tree), index_(index) {}
  inline std::string_view name() const;

 private:
  const PropertyTree* tree_;
  std::size_t index_;
};

// A value of the tree: its kind, and what that kind holds.
class ValueRef {
 public:
  ValueRef(const PropertyTree& tree, std::size_t index) : tree_(&tree), index_(index) {}

  inline NodeKind kind() const;
  bool is(NodeKind k) const { return kind() == k; }

  // Checked access: the value when it is of a kind named, else nothing.
  // Integer, Int64.
  inline std::optional<std::int64_t> asInteger() const;
  // Float, Single, DateTime, Currency (in units, not ten-thousandths), Integer, Int64.
  inline std::optional<double> asNumber() const;
  inline std::optional<bool> asBoolean() const;
  inline std::optional<std::string_view> asIdentifier() const;
  // Text: its characters as UTF-16 units, or as UTF-8 (a lone surrogate as U+FFFD), decoded
  // as text() decodes them.
  std::optional<std::u16string> asText() const;
  std::optional<std::string> asUtf8() const;
  // The same by type: T an integer type (Integer, Int64, within T's range), double or float
  // (as asNumber), bool, std::string (a text as UTF-8), std::u16string or std::string_view
  // (an identifier). get<T>() raises EConvertError, whose message names the kind found and
  // the kind wanted; value_or(fallback) gives the fallback instead.
  template <typename T>
  std::optional<T> as() const;
  template <typename T>
  T get() const;
  template <typename T>
  T value_or(T fallback) const {
    std::optional<T> v = as<T>();
    return v ? std::move(*v) : std::move(fallback);
  }
  // A text as UTF-8, or the fallback: value_or("none").
  std::string value_or(const char* fallback) const { return value_or(std::string(fallback)); }

  // Unchecked access, for code that has looked at kind() already; of another kind, the
  // result means nothing. Integer, Int64: the number; Currency: its ten-thousandths.
  std::int64_t integer() const { return static_cast<std::int64_t>(data()); }
  // Float, DateTime.
  double number() const { return std::bit_cast<double>(data()); }
  // Single.
  float single() const { return std::bit_cast<float>(static_cast<std::uint32_t>(data())); }
  bool boolean() const { return data() != 0; }
  // Identifier.
  inline std::string_view identifier() const;
  // Text: its characters, one UTF-16 unit each; decodes the text as it stands in the input.
  std::u16string text() const;
  void appendText(std::u16string& out) const;
  // The characters as a view: of the tree's own UTF-16 arena, or of scratch, decoded there.
  std::u16string_view textView(std::u16string& scratch) const;
  // A text held as bytes of the code page: those bytes.
  inline std::optional<std::string_view> codePageText() const;
  // A text read from property text and kept as it stands there: its tokens, from the first
  // quote or # to the end of the last token.
  inline std::optional<std::string_view> sourceText() const;
  // The size the text is held in: the bytes of its tokens in the input (quotes and codes
  // included), its UTF-16 units in the arena, or its bytes in the code page. Never less than
  // its characters, so a bound to reserve for.
  inline std::size_t heldTextSize() const;
  // Binary.
  inline std::string_view binary() const;
  // Set, List, Collection.
  inline NodeRange<MemberRef> members() const;
  inline NodeRange<ValueRef> items() const;
  inline NodeRange<ItemRef> collectionItems() const;

  std::size_t index() const { return index_; }

 private:
  inline std::uint64_t data() const;

  const PropertyTree* tree_;
  std::size_t index_;
};

// "path = value".
class LineRef {
 public:
  LineRef(const PropertyTree& tree, std::size_t index) : tree_(&tree), index_(index) {}
  inline std::string_view path() const;
  ValueRef value() const { return ValueRef(*tree_, index_); }
  std::size_t index() const { return index_; }
  const PropertyTree& tree() const { return *tree_; }

 private:
  const PropertyTree* tree_;
  std::size_t index_;
};

// A collection item: its property lines.
class ItemRef {
 public:
  ItemRef(const PropertyTree& tree, std::size_t index) : tree_(&tree), index_(index) {}
  inline NodeRange<LineRef> properties() const;
  std::size_t index() const { return index_; }

 private:
  const PropertyTree* tree_;
  std::size_t index_;
};

// An object block: its header, its property lines, its nested blocks.
class BlockRef {
 public:
  BlockRef(const PropertyTree& tree, std::size_t index) : tree_(&tree), index_(index) {}
  inline BlockKind kind() const;
  inline std::string_view name() const;  // empty for an object without a name
  inline std::string_view className() const;
  inline std::optional<std::int64_t> position() const;
  inline NodeRange<LineRef> properties() const;
  inline NodeRange<BlockRef> children() const;
  std::size_t index() const { return index_; }
  const PropertyTree& tree() const { return *tree_; }

  // The value at a path inside this block, as PropertyTree::find but without the block's own
  // name first: "Font.Height", "Panel1.Caption", "Lines.Strings[0]".
  std::optional<ValueRef> find(std::string_view path) const;
  // The nested block of that name directly inside this one.
  std::optional<BlockRef> child(std::string_view name) const;

 private:
  inline std::size_t firstLine() const;

  const PropertyTree* tree_;
  std::size_t index_;
};

// One object block as nodes in pre-order. Names, paths and identifiers are views into the
// text that was read (which the tree keeps, or which its reader's caller keeps) or into the
// tree's name arena; texts stand as they are written in the text, decoded when asked for,
// in the UTF-16 arena, or as bytes of the code page in the byte arena (a memo's lines, from
// the component writer); binary data lies in the byte arena.
class PropertyTree {
 public:
  PropertyTree() = default;
  PropertyTree(PropertyTree&& other) noexcept { *this = std::move(other); }
  PropertyTree& operator=(PropertyTree&& other) noexcept;
  PropertyTree(const PropertyTree&) = delete;
  PropertyTree& operator=(const PropertyTree&) = delete;

  bool empty() const { return nodes_.size() == 0; }
  // The outermost block, of a tree that is not empty. Refused on a temporary tree, whose
  // block would be left dangling: keep the tree in a variable first.
  BlockRef root() const& { return BlockRef(*this, 0); }
  BlockRef root() const&& = delete;

  // The value at a path, as proptext diff names it, from the outermost block's name (or
  // class): "Memo1.Font.Height", "Memo1.Lines.Strings[1]", "Form1.Grid.Columns[0].Width",
  // "Form1.Panel1.Left@2" for the second line Left of Panel1. Nothing when no value is there.
  std::optional<ValueRef> find(std::string_view path) const&;
  std::optional<ValueRef> find(std::string_view path) const&& = delete;
  // The first block of that name, the outermost one included, depth first.
  std::optional<BlockRef> component(std::string_view name) const&;
  std::optional<BlockRef> component(std::string_view name) const&& = delete;

  // Node flags.
  static constexpr std::uint8_t kNameInArena = 1;     // the name lies in the name arena
  static constexpr std::uint8_t kValueInArena = 2;    // identifier: name arena; text: UTF-16 arena
  static constexpr std::uint8_t kTextInCodePage = 8;  // text: code page bytes in the byte arena
  static constexpr std::uint8_t kBlockKindShift = 4;  // a block's BlockKind, 2 bits

  // A view packed in a node's data: the offset in the high 40 bits, the size in the low 24.
  static constexpr std::uint64_t kLongSize24 = 0xFFFFFF;
  static constexpr std::uint8_t kLongSize8 = 0xFF;
  static constexpr std::uint64_t kMaxOffset = (std::uint64_t{1} << 40) - 1;

  // The nodes and arenas, read-only; only the library's readers and its TreeBuilder fill a
  // tree (through TreeAccess, which the library keeps to itself).
  std::string_view source() const { return source_; }
  const NodeStore& nodes() const { return nodes_; }
  const std::string& names() const { return names_; }
  const std::u16string& texts() const { return texts_; }
  const std::string& bytes() const { return bytes_; }

  // For the refs.
  std::size_t next(std::size_t index) const {
    const Node& n = nodes_[index];
    return hasDescendants(n.kind) ? static_cast<std::size_t>(n.data) : index + 1;
  }
  inline std::string_view nameOf(std::size_t index) const;
  std::uint64_t viewOffset(std::size_t index) const { return nodes_[index].data >> 24; }
  std::uint64_t viewSize(std::size_t index) const {
    const std::uint64_t size = nodes_[index].data & kLongSize24;
    return size == kLongSize24 ? longSize(index, 1) : size;
  }

  static bool hasDescendants(NodeKind kind) {
    return kind == NodeKind::Set || kind == NodeKind::List || kind == NodeKind::Collection ||
           kind == NodeKind::Item || kind == NodeKind::Block;
  }

 private:
  friend class TreeAccess;

  void clear();
  std::uint64_t longSize(std::size_t index, unsigned which) const;

  std::string ownedSource_;
  std::string_view source_;
  NodeStore nodes_;
  std::string names_;
  std::u16string texts_;
  std::string bytes_;
  struct LongSize {
    std::uint64_t key;  // 2 * index + 0 for a name, + 1 for a value
    std::uint64_t size;
  };
  std::vector<LongSize> longSizes_;  // in the order of their keys
};

// The nested, owned form of a tree (ObjectBlock), as tests build it by hand and compare it,
// and as defined properties read and write their values, converted to and from the flat one.
PropertyTree toTree(const ObjectBlock& block);
ObjectBlock toBlock(const PropertyTree& tree);
ObjectBlock toBlock(BlockRef block);
Value toValue(ValueRef value);

// ---------------------------------------------------------------------------------------------

inline std::string_view PropertyTree::nameOf(std::size_t index) const {
  const Node& n = nodes_[index];
  const std::size_t offset = std::size_t{n.nameOffsetHigh} << 32 | n.nameOffset;
  const std::size_t size =
      n.nameSize == kLongSize8 ? static_cast<std::size_t>(longSize(index, 0)) : n.nameSize;
  const std::string_view from = (n.flags & kNameInArena) ? std::string_view(names_) : source_;
  return from.substr(offset, size);
}

template <typename Ref>
typename NodeRange<Ref>::iterator& NodeRange<Ref>::iterator::operator++() {
  index_ = tree_->next(index_);
  return *this;
}

inline std::string_view MemberRef::name() const {
  return tree_->nameOf(index_);
}
inline NodeKind ValueRef::kind() const {
  return tree_->nodes()[index_].kind;
}
inline std::uint64_t ValueRef::data() const {
  return tree_->nodes()[index_].data;
}
inline std::optional<std::int64_t> ValueRef::asInteger() const {
  if (!is(NodeKind::Integer) && !is(NodeKind::Int64)) return std::nullopt;
  return integer();
}
inline std::optional<double> ValueRef::asNumber() const {
  switch (kind()) {
    case NodeKind::Integer:
    case NodeKind::Int64:
      return static_cast<double>(integer());
    case NodeKind::Float:
    case NodeKind::DateTime:
      return number();
    case NodeKind::Single:
      return static_cast<double>(single());
    case NodeKind::Currency:
      return static_cast<double>(integer()) / 10000;
    default:
      return std::nullopt;
  }
}
inline std::optional<bool> ValueRef::asBoolean() const {
  if (!is(NodeKind::Boolean)) return std::nullopt;
  return boolean();
}
inline std::optional<std::string_view> ValueRef::asIdentifier() const {
  if (!is(NodeKind::Identifier)) return std::nullopt;
  return identifier();
}

namespace detail {
// Raises EConvertError "<wanted> expected, the value is <kind>".
[[noreturn]] void raiseWrongKind(NodeKind found, const char* wanted);
}  // namespace detail

template <typename T>
std::optional<T> ValueRef::as() const {
  if constexpr (std::is_same_v<T, bool>) {
    return asBoolean();
  } else if constexpr (std::is_integral_v<T>) {
    const std::optional<std::int64_t> v = asInteger();
    if (!v || !std::in_range<T>(*v)) return std::nullopt;
    return static_cast<T>(*v);
  } else if constexpr (std::is_floating_point_v<T>) {
    const std::optional<double> v = asNumber();
    if (!v) return std::nullopt;
    return static_cast<T>(*v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return asUtf8();
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    return asText();
  } else {
    static_assert(std::is_same_v<T, std::string_view>, "no such value type");
    return asIdentifier();
  }
}
template <typename T>
T ValueRef::get() const {
  if (std::optional<T> v = as<T>()) return std::move(*v);
  const char* wanted = std::is_same_v<T, bool>               ? "Boolean"
                       : std::is_integral_v<T>               ? "Integer"
                       : std::is_floating_point_v<T>         ? "Number"
                       : std::is_same_v<T, std::string_view> ? "Identifier"
                                                             : "Text";
  detail::raiseWrongKind(kind(), wanted);
}
inline std::string_view ValueRef::identifier() const {
  const std::uint64_t offset = tree_->viewOffset(index_);
  const auto size = static_cast<std::size_t>(tree_->viewSize(index_));
  if (tree_->nodes()[index_].flags & PropertyTree::kValueInArena) {
    return std::string_view(tree_->names()).substr(offset, size);
  }
  return tree_->source().substr(offset, size);
}
inline std::optional<std::string_view> ValueRef::codePageText() const {
  if (!(tree_->nodes()[index_].flags & PropertyTree::kTextInCodePage)) return std::nullopt;
  return binary();
}
inline std::optional<std::string_view> ValueRef::sourceText() const {
  if (tree_->nodes()[index_].flags &
      (PropertyTree::kValueInArena | PropertyTree::kTextInCodePage)) {
    return std::nullopt;
  }
  return tree_->source().substr(tree_->viewOffset(index_),
                                static_cast<std::size_t>(tree_->viewSize(index_)));
}
inline std::size_t ValueRef::heldTextSize() const {
  return static_cast<std::size_t>(tree_->viewSize(index_));
}
inline std::string_view ValueRef::binary() const {
  return std::string_view(tree_->bytes())
      .substr(tree_->viewOffset(index_), static_cast<std::size_t>(tree_->viewSize(index_)));
}
inline NodeRange<MemberRef> ValueRef::members() const {
  return NodeRange<MemberRef>(*tree_, index_ + 1, static_cast<std::size_t>(data()));
}
inline NodeRange<ValueRef> ValueRef::items() const {
  return NodeRange<ValueRef>(*tree_, index_ + 1, static_cast<std::size_t>(data()));
}
inline NodeRange<ItemRef> ValueRef::collectionItems() const {
  return NodeRange<ItemRef>(*tree_, index_ + 1, static_cast<std::size_t>(data()));
}
inline std::string_view LineRef::path() const {
  return tree_->nameOf(index_);
}
inline NodeRange<LineRef> ItemRef::properties() const {
  return NodeRange<LineRef>(*tree_, index_ + 1,
                            static_cast<std::size_t>(tree_->nodes()[index_].data));
}
inline BlockKind BlockRef::kind() const {
  return static_cast<BlockKind>((tree_->nodes()[index_].flags >> PropertyTree::kBlockKindShift) &
                                3);
}
inline std::string_view BlockRef::name() const {
  return tree_->nameOf(index_);
}
inline std::string_view BlockRef::className() const {
  return tree_->nameOf(index_ + 1);
}
inline std::optional<std::int64_t> BlockRef::position() const {
  if (index_ + 2 < tree_->nodes().size() && tree_->nodes()[index_ + 2].kind == NodeKind::Position) {
    return static_cast<std::int64_t>(tree_->nodes()[index_ + 2].data);
  }
  return std::nullopt;
}
inline std::size_t BlockRef::firstLine() const {
  const std::size_t afterClass = index_ + 2;
  const bool hasPosition =
      afterClass < tree_->nodes().size() && tree_->nodes()[afterClass].kind == NodeKind::Position;
  return hasPosition ? afterClass + 1 : afterClass;
}
inline NodeRange<LineRef> BlockRef::properties() const {
  // The class node's data is where the nested blocks begin.
  return NodeRange<LineRef>(*tree_, firstLine(),
                            static_cast<std::size_t>(tree_->nodes()[index_ + 1].data));
}
inline NodeRange<BlockRef> BlockRef::children() const {
  return NodeRange<BlockRef>(*tree_, static_cast<std::size_t>(tree_->nodes()[index_ + 1].data),
                             static_cast<std::size_t>(tree_->nodes()[index_].data));
}

}  // namespace pru::proptext

// The nested, owned form of the tree: object blocks, property lines, values, as built by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pru::proptext {

// How deeply blocks, lists and collections may nest inside one another, counted together.
// The reader refuses deeper text and the writer deeper trees, so that neither runs out of
// stack, not even on a 1 MB stack.
inline constexpr int kMaxNesting = 256;

struct Value;
struct PropertyLine;

// Value kinds. Each is its own type so that the variant never confuses them.
struct Integer {  // fits a signed 32-bit integer
  std::int32_t value = 0;
  bool operator==(const Integer&) const = default;
};
struct Int64 {  // outside the signed 32-bit range
  std::int64_t value = 0;
  bool operator==(const Int64&) const = default;
};
struct Float {  // the floating-point number kind (no suffix)
  double value = 0;
  bool operator==(const Float&) const = default;
};
struct Single {  // suffix s
  float value = 0;
  bool operator==(const Single&) const = default;
};
struct Currency {  // suffix c; a whole number of ten-thousandths
  std::int64_t tenThousandths = 0;
  bool operator==(const Currency&) const = default;
};
struct DateTime {  // suffix d
  double value = 0;
  bool operator==(const DateTime&) const = default;
};
struct Text {  // Unicode: one UTF-16 unit per character
  std::u16string chars;
  bool operator==(const Text&) const = default;
};
struct Identifier {  // an enumeration value, a method name, a (dotted) component reference
  std::string name;
  bool operator==(const Identifier&) const = default;
};
struct Boolean {
  bool value = false;
  bool operator==(const Boolean&) const = default;
};
struct Nil {  // the empty reference
  bool operator==(const Nil&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};
struct Set {  // element names (or integer tokens) in their order
  std::vector<std::string> members;
  bool operator==(const Set&) const = default;
};
struct List {
  std::vector<Value> items;
  bool operator==(const List&) const;
};
struct CollectionItem {
  std::vector<PropertyLine> properties;
  bool operator==(const CollectionItem&) const;
};
struct Collection {
  std::vector<CollectionItem> items;
  bool operator==(const Collection&) const;
};
struct Binary {
  std::string bytes;
  bool operator==(const Binary&) const = default;
};

using ValueVariant = std::variant<Integer, Int64, Float, Single, Currency, DateTime, Text,
                                  Identifier, Boolean, Nil, Null, Set, List, Collection, Binary>;

struct Value {
  ValueVariant v;

  Value() = default;
  // Implicit on purpose, and never taken for a Value itself (the constraint).
  // NOLINTBEGIN(bugprone-forwarding-reference-overload)
  template <typename T>
  requires std::is_constructible_v<ValueVariant, T&&> &&
      (!std::is_same_v<std::remove_cvref_t<T>, Value>)Value(T&& alternative)
      : v(std::forward<T>(alternative)) {}  // NOLINT: implicit on purpose
  // NOLINTEND(bugprone-forwarding-reference-overload)

  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(v);
  }
  template <typename T>
  const T* get() const {
    return std::get_if<T>(&v);
  }
  bool operator==(const Value&) const = default;
};

// "path = value"; the path is its identifiers joined by points, with no blanks.
struct PropertyLine {
  std::string path;
  Value value;
  bool operator==(const PropertyLine&) const = default;
};

enum class BlockKind { Object, Inherited, Inline };

struct ObjectBlock {
  BlockKind kind = BlockKind::Object;
  std::string name;  // empty for an object without a name
  std::string className;
  std::optional<std::int64_t> position;  // the header's index, never negative
  std::vector<PropertyLine> properties;
  std::vector<ObjectBlock> children;
  bool operator==(const ObjectBlock&) const = default;
};

// The value at a path, as PropertyTree::find names it from the block's own name or class
// ("Memo1.Font.Height", "Memo1.Lines.Strings[1]"); nullptr when no value is there.
const Value* find(const ObjectBlock& block, std::string_view path);
Value* find(ObjectBlock& block, std::string_view path);
// The first block of that name, the block itself included, depth first; nullptr for none.
const ObjectBlock* findComponent(const ObjectBlock& block, std::string_view name);
ObjectBlock* findComponent(ObjectBlock& block, std::string_view name);

inline bool List::operator==(const List& other) const {
  return items == other.items;
}
inline bool CollectionItem::operator==(const CollectionItem& other) const {
  return properties == other.properties;
}
inline bool Collection::operator==(const Collection& other) const {
  return items == other.items;
}

}  // namespace pru::proptext

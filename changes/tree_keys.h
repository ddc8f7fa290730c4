// A hash for every node of a tree, of what it stands for as the writer writes it, and the exact
// comparisons behind the hashes: equal parts of two trees are found fast and never guessed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pru/proptext/flat_tree.h>

namespace pru::proptext {

// Node hashes: a value's (a property line's value or a list's item) stands for its written
// form, so that $FF and 255, or a text split in two and the same text whole, hash alike; a
// collection item's for its lines; a block's for its header, its lines and its nested blocks.
// Other nodes hash to 0.
class TreeKeys {
 public:
  explicit TreeKeys(const pru::proptext::PropertyTree& tree);

  const pru::proptext::PropertyTree& tree() const { return *tree_; }
  std::uint64_t operator[](std::size_t node) const { return hashes_[node]; }

 private:
  const pru::proptext::PropertyTree* tree_;
  std::vector<std::uint64_t> hashes_;
};

// Whether two parts of trees are written alike, by their hashes and then in full. It keeps
// scratch room for decoding texts between calls.
class Sameness {
 public:
  bool values(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j);
  bool items(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j);
  bool blocks(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j);
  // The same without a look at the hashes first.
  bool valuesInFull(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j);

 private:
  bool texts(const TreeKeys& a, std::size_t i, const TreeKeys& b, std::size_t j);
  bool lines(const TreeKeys& a, pru::proptext::NodeRange<pru::proptext::LineRef> x,
             const TreeKeys& b, pru::proptext::NodeRange<pru::proptext::LineRef> y);

  std::u16string scratchA_;
  std::u16string scratchB_;
  std::string formA_;
  std::string formB_;
};

// The nodes directly inside a list (its items) or a collection (its items), in order.
void appendInnerNodes(const pru::proptext::PropertyTree& tree, std::size_t container,
                      std::vector<std::size_t>& out);

// A block's header as far as matching goes: blocks of one name and class in the same place of
// two trees are taken for the same block. Unnamed blocks go by their class alone.
std::uint64_t blockKeyHash(pru::proptext::BlockRef block);
bool sameBlockKey(pru::proptext::BlockRef a, pru::proptext::BlockRef b);
// Kind (object, inherited, inline) and position, the rest of a header.
bool sameHeaderRest(pru::proptext::BlockRef a, pru::proptext::BlockRef b);

}  // namespace pru::proptext

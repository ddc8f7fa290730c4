// The merge of the parts that both sides changed inside one block: its property lines, and item
// by item the lists and collections among their values. What the merge keeps is held as pieces
// of the three trees; conflicts hold each side's own pieces, and a value is built from the
// pieces, for ours' or theirs' version, only when it is written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <pru/proptext/nested_tree.h>
#include "changes/element_classes.h"
#include "changes/merge_context.h"

namespace pru::proptext {

struct Piece {
  enum Kind : std::uint8_t {
    Take,      // the node (an item, or a line) of one side, as it stands there
    Composed,  // compositions[aux]; a line so composed is named by the node (ours' line)
    Conflict,  // alternatives[aux]
  };
  Kind kind;
  Side side;
  std::uint32_t aux;
  std::size_t node;
};

struct Composition {
  enum Shape : std::uint8_t { Lines, List, Collection };
  Shape shape;
  bool conflicted;            // it holds a conflict, here or further in
  std::optional<Ref> base;    // the base's version, for a line the base's line
  std::vector<Piece> pieces;  // items of a list or collection, or lines
};

// A conflict: what each side has there (nodes of items or lines), and the base.
struct Alternative {
  std::vector<Ref> ours;
  std::vector<Ref> base;
  std::vector<Ref> theirs;
};

class Compositions {
 public:
  explicit Compositions(MergeContext& context) : context_(context) {}

  // The property lines of a block or a collection item on the three sides (base's may be
  // missing: no base), merged line by line. Conflicts are recorded in the context as found,
  // named from the context's path.
  std::uint32_t lines(std::optional<pru::proptext::NodeRange<pru::proptext::LineRef>> base,
                      pru::proptext::NodeRange<pru::proptext::LineRef> ours,
                      pru::proptext::NodeRange<pru::proptext::LineRef> theirs);

  const Composition& operator[](std::uint32_t index) const { return all_[index]; }
  const Alternative& alternative(std::uint32_t index) const { return alternatives_[index]; }

  // The value of a composed list or collection as ours' (or theirs') version has it.
  pru::proptext::Value value(std::uint32_t index, Side side) const;

  // Lets go of every composition, once what they hold is written.
  void clear() {
    all_.clear();
    alternatives_.clear();
  }

 private:
  // What to do with a line or an item found in all three where both sides changed it.
  Piece triple(Ref b, Ref o, Ref t, bool item);
  std::uint32_t sequence(Ref b, Ref o, Ref t);
  std::uint32_t conflict(Alternative alternative, const char* reason);
  std::uint32_t add(Composition composition);

  void chunk(Composition& c, const std::array<std::vector<std::size_t>, 3>& nodes,
             const std::array<std::vector<std::uint32_t>, 3>& classes,
             const std::array<std::size_t, 3>& from, const std::array<std::size_t, 3>& to,
             std::size_t& oursIndex);
  void push(Composition& c, Piece piece);

  std::vector<pru::proptext::PropertyLine> linesOf(std::uint32_t index, Side side) const;
  void appendLine(Ref line, std::vector<pru::proptext::PropertyLine>& out) const;
  void appendItem(Ref item, bool collection, std::vector<pru::proptext::Value>& values,
                  std::vector<pru::proptext::CollectionItem>& items) const;

  MergeContext& context_;
  std::vector<Composition> all_;
  std::vector<Alternative> alternatives_;
  ElementClasses classes_;
};

}  // namespace pru::proptext

// Merges lines by key and items along common subsequences, in diff3's way: runs that both
// sides keep stand; between them, a run that only one side changed takes that side's; runs of
// one length on all three sides merge item by item; anything else is a conflict.
#include "changes/composition.h"

#include <utility>

#include "changes/sequence_match.h"

namespace pru::proptext {
namespace {

using pru::proptext::ItemRef;
using pru::proptext::LineRef;
using pru::proptext::NodeKind;
using pru::proptext::ValueRef;

Piece take(Ref ref) {
  return Piece{Piece::Take, ref.side, 0, ref.node};
}

}  // namespace

// Pieces keep this index, not a reference, because a later push_back may move the elements of
// all_. A nested composition is added before the one that holds it.
std::uint32_t Compositions::add(Composition composition) {
  all_.push_back(std::move(composition));
  return static_cast<std::uint32_t>(all_.size() - 1);
}

// Carries conflicts outwards. An inner composition is complete when its piece arrives, so its flag
// is final. A piece appended to c.pieces directly would miss this.
void Compositions::push(Composition& c, Piece piece) {
  if (piece.kind == Piece::Conflict ||
      (piece.kind == Piece::Composed && all_[piece.aux].conflicted)) {
    c.conflicted = true;
  }
  c.pieces.push_back(piece);
}

// The context names the conflict from its current path, so the caller must have pushed the line or
// item first. A null reason stores the alternative without recording a conflict.
std::uint32_t Compositions::conflict(Alternative alternative, const char* reason) {
  if (reason != nullptr) context_.conflict(reason);
  alternatives_.push_back(std::move(alternative));
  return static_cast<std::uint32_t>(alternatives_.size() - 1);
}

std::uint32_t Compositions::lines(std::optional<pru::proptext::NodeRange<LineRef>> base,
                                  pru::proptext::NodeRange<LineRef> ours,
                                  pru::proptext::NodeRange<LineRef> theirs) {
  std::vector<MemberKey> kb, ko, kt;
  if (base) appendLineKeys(*base, context_.keys[kBase], kb);
  appendLineKeys(ours, context_.keys[kOurs], ko);
  appendLineKeys(theirs, context_.keys[kTheirs], kt);
  KeyedSameness same(context_, {&kb, &ko, &kt}, /*blocks=*/false);
  std::vector<Slot> slots;
  orderMembers(kb, ko, kt, context_.matcher, same, slots);
  Composition c{Composition::Lines, false, std::nullopt, {}};
  for (const Slot& slot : slots) {
    // A side missing from the slot gets node 0 as a filler, which looks like a real index. The
    // slot's kind must therefore decide which of b, o and t is used.
    const Ref b{kBase, slot.b >= 0 ? kb[static_cast<std::size_t>(slot.b)].node : 0};
    const Ref o{kOurs, slot.o >= 0 ? ko[static_cast<std::size_t>(slot.o)].node : 0};
    const Ref t{kTheirs, slot.t >= 0 ? kt[static_cast<std::size_t>(slot.t)].node : 0};
    const MemberKey& named =
        slot.o >= 0 ? ko[static_cast<std::size_t>(slot.o)] : kt[static_cast<std::size_t>(slot.t)];
    // The path must be set before the switch, since triple and conflict record under it, and
    // popped before the next slot, or the names would pile up.
    const std::size_t mark = context_.path.push(named.name, slot.occurrence);
    Piece piece{};
    switch (slot.kind) {
      case SlotKind::Merge:
        // If theirs equals the base, at most ours changed, so ours is right even when nothing
        // changed. triple is left for lines where both sides differ from the base.
        piece = slot.sameBT ? take(o) : slot.sameBO ? take(t) : triple(b, o, t, false);
        break;
      case SlotKind::Ours:
        piece = take(o);
        break;
      case SlotKind::Theirs:
        piece = take(t);
        break;
      case SlotKind::BothAdded:
        piece = {Piece::Conflict, kOurs, conflict({{o}, {}, {t}}, kAddedOnBothSides), 0};
        break;
      case SlotKind::OursChanged:
        piece = {Piece::Conflict, kOurs, conflict({{o}, {b}, {}}, kChangedRemoved), 0};
        break;
      case SlotKind::TheirsChanged:
        piece = {Piece::Conflict, kOurs, conflict({{}, {b}, {t}}, kRemovedChanged), 0};
        break;
      case SlotKind::OursPlace:
        // A line moved to different places gives two pieces: ours' version here and theirs' at
        // TheirsPlace. The other side's list is empty in both, so linesOf writes the line once for
        // either side.
        piece = {Piece::Conflict, kOurs, conflict({{o}, {b}, {}}, kMovedOnBothSides), 0};
        break;
      case SlotKind::TheirsPlace:  // the conflict is already told at ours' place
        piece = {Piece::Conflict, kOurs, conflict({{}, {}, {t}}, nullptr), 0};
        break;
    }
    context_.path.pop(mark);
    push(c, piece);
  }
  return add(std::move(c));
}

// Both sides changed it. Alike: once. Two lists or two collections: merged item by item,
// collection items line by line. Anything else: a conflict.
Piece Compositions::triple(Ref b, Ref o, Ref t, bool item) {
  MergeContext& m = context_;
  if (item) {
    if (m.same.items(m.keys[kOurs], o.node, m.keys[kTheirs], t.node)) return take(o);
    const std::uint32_t index = lines(ItemRef(m.tree(kBase), b.node).properties(),
                                      ItemRef(m.tree(kOurs), o.node).properties(),
                                      ItemRef(m.tree(kTheirs), t.node).properties());
    all_[index].base = b;
    return Piece{Piece::Composed, kOurs, index, o.node};
  }
  if (m.same.values(m.keys[kOurs], o.node, m.keys[kTheirs], t.node)) return take(o);
  // A line and its value share one node, so this reads the value's kind for a line as for a list
  // element. A list that one side turned into a number cannot be matched item by item.
  const NodeKind kb = m.tree(kBase).nodes()[b.node].kind;
  const NodeKind ko = m.tree(kOurs).nodes()[o.node].kind;
  const NodeKind kt = m.tree(kTheirs).nodes()[t.node].kind;
  if (kb == ko && ko == kt && (kb == NodeKind::List || kb == NodeKind::Collection)) {
    return Piece{Piece::Composed, kOurs, sequence(b, o, t), o.node};
  }
  return Piece{Piece::Conflict, kOurs, conflict({{o}, {b}, {t}}, kChangedOnBothSides), 0};
}

std::uint32_t Compositions::sequence(Ref b, Ref o, Ref t) {
  MergeContext& m = context_;
  const bool collection = m.tree(kOurs).nodes()[o.node].kind == NodeKind::Collection;
  std::array<std::vector<std::size_t>, 3> nodes;
  for (const Ref& r : {b, o, t}) appendInnerNodes(m.tree(r.side), r.node, nodes[r.side]);
  const std::size_t total = nodes[0].size() + nodes[1].size() + nodes[2].size();
  // chunk can reach sequence again through triple and reset this shared table. The class numbers
  // of the three sides are therefore copied into the local classes before the first chunk.
  classes_.reset(total);
  // Elements are numbered through base, ours and theirs in turn. With 3, 2 and 4 items the offsets
  // are 0, 3 and 5, so element 4 is ours' item 4 - 3 = 1.
  const std::array<std::size_t, 3> offset = {0, nodes[0].size(), nodes[0].size() + nodes[1].size()};
  auto nodeOf = [&](std::uint32_t element) {
    const Side side = element < offset[1] ? kBase : element < offset[2] ? kOurs : kTheirs;
    return Ref{side, nodes[side][element - offset[side]]};
  };
  std::array<std::vector<std::uint32_t>, 3> classes;
  for (const Side side : {kBase, kOurs, kTheirs}) {
    for (std::size_t k = 0; k < nodes[side].size(); ++k) {
      const std::size_t node = nodes[side][k];
      const auto element = static_cast<std::uint32_t>(offset[side] + k);
      // One table for the three sides makes the numbers comparable across them, so that matching
      // and chunk compare integers in place of trees. The hash narrows the candidates; the
      // callback settles equality.
      classes[side].push_back(
          classes_.classOf(m.keys[side][node], element, [&](std::uint32_t other) {
            const Ref r = nodeOf(other);
            return collection ? m.same.items(m.keys[side], node, m.keys[r.side], r.node)
                              : m.same.valuesInFull(m.keys[side], node, m.keys[r.side], r.node);
          }));
    }
  }
  std::vector<std::int64_t> bToO, oToB, bToT, tToB;
  matchSequences(classes[kBase], classes[kOurs], bToO, oToB);
  matchSequences(classes[kBase], classes[kTheirs], bToT, tToB);

  Composition c{collection ? Composition::Collection : Composition::List, false, b, {}};
  const std::array<std::size_t, 3> size = {nodes[0].size(), nodes[1].size(), nodes[2].size()};
  std::array<std::size_t, 3> at = {0, 0, 0};
  // The position in the merged list as ours' version has it, for conflict paths. It departs from
  // at[kOurs] once theirs' changes are taken: after theirs adds one item at the front, ours' first
  // item stands at 1.
  std::size_t oursIndex = 0;
  // Base A B C, ours A X C, theirs A B C D: A is at the front of all three and is taken. The next
  // common item is C at 2, 2, 2, so chunk gets B, X and B and takes ours' X. C is taken, then
  // chunk gets the rest up to the ends, D from theirs alone. The result is A X C D.
  for (;;) {
    // The next base item that both sides kept.
    std::size_t i = at[kBase];
    while (i < size[kBase] && (bToO[i] < 0 || bToT[i] < 0)) ++i;
    if (i < size[kBase] && i == at[kBase] && bToO[i] == static_cast<std::int64_t>(at[kOurs]) &&
        bToT[i] == static_cast<std::int64_t>(at[kTheirs])) {
      push(c, take(Ref{kOurs, nodes[kOurs][at[kOurs]]}));
      ++at[kBase], ++at[kOurs], ++at[kTheirs], ++oursIndex;
      continue;
    }
    const std::array<std::size_t, 3> to =
        i < size[kBase] ? std::array<std::size_t, 3>{i, static_cast<std::size_t>(bToO[i]),
                                                     static_cast<std::size_t>(bToT[i])}
                        : size;
    chunk(c, nodes, classes, at, to, oursIndex);
    if (i >= size[kBase]) break;
    // Now at stands on the common item in all three, so the next round takes it and the loop
    // advances even after an insertion that used up no base item.
    at = to;
  }
  return add(std::move(c));
}

void Compositions::chunk(Composition& c, const std::array<std::vector<std::size_t>, 3>& nodes,
                         const std::array<std::vector<std::uint32_t>, 3>& classes,
                         const std::array<std::size_t, 3>& from,
                         const std::array<std::size_t, 3>& to, std::size_t& oursIndex) {
  const std::size_t nb = to[kBase] - from[kBase];
  const std::size_t no = to[kOurs] - from[kOurs];
  const std::size_t nt = to[kTheirs] - from[kTheirs];
  if (nb == 0 && no == 0 && nt == 0) return;
  auto classAt = [&](Side side, std::size_t k) { return classes[side][from[side] + k]; };
  auto alike = [&](Side x, Side y, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
      if (classAt(x, k) != classAt(y, k)) return false;
    }
    return true;
  };
  auto takeRun = [&](Side side) {
    for (std::size_t k = from[side]; k < to[side]; ++k) push(c, take(Ref{side, nodes[side][k]}));
    oursIndex += to[side] - from[side];
  };
  // Two empty runs count as alike, which covers plain insertions and removals. With 0, 0 and 2
  // items theirs' two are taken; with 2, 0 and 0 the third test takes ours' empty run, so a
  // removal on both sides is no conflict.
  if (no == nb && alike(kBase, kOurs, nb)) return takeRun(kTheirs);
  if (nt == nb && alike(kBase, kTheirs, nb)) return takeRun(kOurs);
  if (no == nt && alike(kOurs, kTheirs, no)) return takeRun(kOurs);
  const bool collection = c.shape == Composition::Collection;
  // Equal lengths pair the items by position. With base 1 2, ours 5 2 and theirs 1 7, the first
  // pair takes ours' 5 and the second theirs' 7, giving 5 7.
  if (nb == no && no == nt) {
    for (std::size_t k = 0; k < nb; ++k) {
      const Ref b{kBase, nodes[kBase][from[kBase] + k]};
      const Ref o{kOurs, nodes[kOurs][from[kOurs] + k]};
      const Ref t{kTheirs, nodes[kTheirs][from[kTheirs] + k]};
      Piece piece{};
      if (classAt(kBase, k) == classAt(kOurs, k)) {
        piece = take(t);
      } else if (classAt(kBase, k) == classAt(kTheirs, k)) {
        piece = take(o);
      } else {
        const std::size_t mark = context_.path.pushIndex(oursIndex);
        piece = triple(b, o, t, collection);
        context_.path.pop(mark);
      }
      push(c, piece);
      ++oursIndex;
    }
    return;
  }
  Alternative alternative;
  for (std::size_t k = from[kOurs]; k < to[kOurs]; ++k)
    alternative.ours.push_back({kOurs, nodes[kOurs][k]});
  for (std::size_t k = from[kBase]; k < to[kBase]; ++k)
    alternative.base.push_back({kBase, nodes[kBase][k]});
  for (std::size_t k = from[kTheirs]; k < to[kTheirs]; ++k)
    alternative.theirs.push_back({kTheirs, nodes[kTheirs][k]});
  // What each side did to the run: added to nothing, removed all of it, or changed it.
  const char* reason = nb == 0   ? kAddedOnBothSides
                       : no == 0 ? kRemovedChanged
                       : nt == 0 ? kChangedRemoved
                                 : kChangedOnBothSides;
  const std::size_t mark = context_.path.pushIndex(oursIndex);
  push(c, Piece{Piece::Conflict, kOurs, conflict(std::move(alternative), reason), 0});
  context_.path.pop(mark);
  // Ours' items are counted, not theirs', so later paths keep to ours' version.
  oursIndex += no;
}

void Compositions::appendLine(Ref line, std::vector<pru::proptext::PropertyLine>& out) const {
  const LineRef l(context_.tree(line.side), line.node);
  out.push_back(
      pru::proptext::PropertyLine{std::string(l.path()), pru::proptext::toValue(l.value())});
}

// Fills either values or items; collection picks which and must match the shape of the composition
// that the item belongs to.
void Compositions::appendItem(Ref item, bool collection, std::vector<pru::proptext::Value>& values,
                              std::vector<pru::proptext::CollectionItem>& items) const {
  const pru::proptext::PropertyTree& tree = context_.tree(item.side);
  if (!collection) {
    values.push_back(pru::proptext::toValue(ValueRef(tree, item.node)));
    return;
  }
  pru::proptext::CollectionItem out;
  for (LineRef line : ItemRef(tree, item.node).properties())
    appendLine({item.side, line.index()}, out.properties);
  items.push_back(std::move(out));
}

// The index must belong to a composition of lines. side matters only at conflicts, here or further
// in, and any side but theirs gets ours' alternative.
std::vector<pru::proptext::PropertyLine> Compositions::linesOf(std::uint32_t index,
                                                               Side side) const {
  std::vector<pru::proptext::PropertyLine> out;
  for (const Piece& piece : all_[index].pieces) {
    switch (piece.kind) {
      case Piece::Take:
        appendLine({piece.side, piece.node}, out);
        break;
      case Piece::Composed: {
        const LineRef named(context_.tree(piece.side), piece.node);
        out.push_back(
            pru::proptext::PropertyLine{std::string(named.path()), value(piece.aux, side)});
        break;
      }
      case Piece::Conflict: {
        const Alternative& a = alternatives_[piece.aux];
        for (const Ref& r : side == kTheirs ? a.theirs : a.ours) appendLine(r, out);
        break;
      }
    }
  }
  return out;
}

// The index must belong to a list or collection. The recursion, directly or through linesOf, goes
// as deep as the merged values are nested.
pru::proptext::Value Compositions::value(std::uint32_t index, Side side) const {
  const Composition& c = all_[index];
  const bool collection = c.shape == Composition::Collection;
  std::vector<pru::proptext::Value> values;
  std::vector<pru::proptext::CollectionItem> items;
  for (const Piece& piece : c.pieces) {
    switch (piece.kind) {
      case Piece::Take:
        appendItem({piece.side, piece.node}, collection, values, items);
        break;
      case Piece::Composed:
        // The shape tells what aux refers to: in a collection a merged item, held as a composition
        // of lines; in a list a nested list or collection, held as a sequence.
        if (collection) {
          items.push_back(pru::proptext::CollectionItem{linesOf(piece.aux, side)});
        } else {
          values.push_back(value(piece.aux, side));
        }
        break;
      case Piece::Conflict: {
        const Alternative& a = alternatives_[piece.aux];
        for (const Ref& r : side == kTheirs ? a.theirs : a.ours)
          appendItem(r, collection, values, items);
        break;
      }
    }
  }
  if (collection) return pru::proptext::Collection{std::move(items)};
  return pru::proptext::List{std::move(values)};
}

}  // namespace pru::proptext

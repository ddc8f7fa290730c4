// Merges from the roots down and writes as it goes: a block that only one side changed is
// written whole from that side; where both changed one, its header, its lines and its nested
// blocks are merged each in turn, and conflicts are written between markers at their level.
#include <pru/proptext/tree_merge.h>

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include <pru/proptext/tree_builder.h>
#include <pru/proptext/writer.h>
#include "changes/composition.h"
#include "changes/merge_context.h"

namespace pru::proptext {
namespace {

using pru::proptext::BlockRef;
using pru::proptext::LineRef;
using pru::proptext::PropertyTree;

// Room is made first, as the copy writes beyond the current size; the size is set last to take the
// new bytes in.
void append(pru::proptext::TextBuffer& out, std::string_view bytes) {
  out.reserve(out.size() + bytes.size());
  std::memcpy(out.data() + out.size(), bytes.data(), bytes.size());
  out.setSize(out.size() + bytes.size());
}

// Keeps the output, the conflicts and the path of one merge while block and children call each
// other down the trees. A level is the depth at which a part is written. Conflicts are recorded
// under the current path, so the path is set before any is reported.
class Merger {
 public:
  Merger(const PropertyTree& base, const PropertyTree& ours, const PropertyTree& theirs,
         const MergeOptions& options)
      : context_(base, ours, theirs),
        compositions_(context_),
        options_(options),
        oursMarker_(conflictMarker('<', options.markerSize, options.oursLabel)),
        baseMarker_(conflictMarker('|', options.markerSize, options.baseLabel)),
        separator_(conflictMarker('=', options.markerSize, {})),
        theirsMarker_(conflictMarker('>', options.markerSize, options.theirsLabel)) {
    // A starting size only: 80000 bytes of ours give room for 94096.
    out_.reserve(ours.source().size() + ours.source().size() / 8 + 4096);
  }

  // Moves the text and the conflicts out, so one Merger serves one merge. An empty base alone
  // still goes to roots, where both sides count as added.
  MergeResult run() {
    if (context_.tree(kOurs).empty() || context_.tree(kTheirs).empty()) {
      withoutText();
    } else {
      roots();
    }
    return MergeResult{std::move(out_), std::move(context_.conflicts)};
  }

 private:
  // A side with no text removed the whole block; the result has none unless the other side
  // added or changed it.
  void withoutText() {
    const bool oursEmpty = context_.tree(kOurs).empty();
    const Side other = oursEmpty ? kTheirs : kOurs;
    if (context_.tree(other).empty()) return;
    // With no base, the other side added the block and it is written whole; if it equals the base,
    // the removal wins and the output stays empty.
    if (context_.tree(kBase).empty()) return whole(other, 0, 0);
    if (sameBlocks(kBase, 0, other, 0)) return;
    context_.path.set(blockSegment(context_.tree(other).root()));
    context_.conflict(oursEmpty ? kRemovedChanged : kChangedRemoved);
    // The section of the empty side must write nothing, as that tree has no node 0 to write.
    auto side = [this](bool present, Side s) {
      return [this, present, s] {
        if (present) whole(s, 0, 0);
      };
    };
    region(side(!oursEmpty, kOurs), side(true, kBase), side(oursEmpty, kTheirs));
  }

  void roots() {
    const PropertyTree& base = context_.tree(kBase);
    context_.path.set(blockSegment(context_.tree(kOurs).root()));
    const std::optional<std::size_t> b =
        base.empty() ? std::nullopt : std::optional<std::size_t>(0);
    // Without a base both stay false, so neither side can pass for unchanged in block.
    const bool sameBO = b && sameBlocks(kBase, 0, kOurs, 0);
    const bool sameBT = b && sameBlocks(kBase, 0, kTheirs, 0);
    block(b, 0, 0, 0, /*root=*/true, sameBO, sameBT);
  }

  BlockRef blockOf(Side side, std::size_t node) const {
    return BlockRef(context_.tree(side), node);
  }
  bool sameBlocks(Side x, std::size_t i, Side y, std::size_t j) {
    return context_.same.blocks(context_.keys[x], i, context_.keys[y], j);
  }

  void whole(Side side, std::size_t node, int level) {
    pru::proptext::appendBlock(out_, blockOf(side, node), level);
  }

  // Writes each side's section of a conflict between the markers.
  template <typename Ours, typename Base, typename Theirs>
  void region(Ours&& ours, Base&& base, Theirs&& theirs) {
    append(out_, oursMarker_);
    ours();
    // The base section runs only in this style, so nothing the merge depends on, such as recording
    // a conflict, may be done in it.
    if (options_.diff3) {
      append(out_, baseMarker_);
      base();
    }
    append(out_, separator_);
    theirs();
    append(out_, theirsMarker_);
  }

  // The first test also covers a block that nobody changed, and the third one that both sides
  // changed or added alike. Past them the sides differ from each other and from any base, and the
  // block is merged in parts. Both flags must be false when b is empty.
  void block(std::optional<std::size_t> b, std::size_t o, std::size_t t, int level, bool root,
             bool sameBO, bool sameBT) {
    if (sameBT) return whole(kOurs, o, level);
    if (sameBO) return whole(kTheirs, t, level);
    if (sameBlocks(kOurs, o, kTheirs, t)) return whole(kOurs, o, level);
    header(b, o, t, level, root);
    const BlockRef ob = blockOf(kOurs, o);
    const BlockRef tb = blockOf(kTheirs, t);
    std::optional<pru::proptext::NodeRange<LineRef>> baseLines;
    if (b) baseLines = blockOf(kBase, *b).properties();
    writeLines(compositions_.lines(baseLines, ob.properties(), tb.properties()), level + 1);
    // The lines are written by now, and the nested blocks fill the same store for their own;
    // clearing any earlier would take away the pieces that writeLines reads.
    compositions_.clear();
    children(b, o, t, level + 1);
    pru::proptext::appendBlockEnd(out_, level);
  }

  // The root's header as a whole, a nested block's kind and position (its name and class are
  // what matched it).
  void header(std::optional<std::size_t> b, std::size_t o, std::size_t t, int level, bool root) {
    auto alike = [&](Side x, std::size_t i, Side y, std::size_t j) {
      const BlockRef p = blockOf(x, i);
      const BlockRef q = blockOf(y, j);
      return sameHeaderRest(p, q) && (!root || sameBlockKey(p, q));
    };
    // Gives back a function, so that the same header can be written at once or as a section of a
    // conflict.
    auto write = [&](Side side, std::size_t node) {
      return [this, side, node, level] {
        pru::proptext::appendBlockHeader(out_, blockOf(side, node), level);
      };
    };
    // Ours stands if both headers agree or only ours changed, theirs if only theirs changed.
    // Different headers with no base are a conflict.
    if (alike(kOurs, o, kTheirs, t) || (b && alike(kBase, *b, kTheirs, t)))
      return write(kOurs, o)();
    if (b && alike(kBase, *b, kOurs, o)) return write(kTheirs, t)();
    context_.conflict(kChangedOnBothSides);
    // Only the header lines stand between the markers. The merged body and the single end line
    // follow once, and belong to whichever header is kept.
    region(
        write(kOurs, o),
        [&] {
          if (b) write(kBase, *b)();
        },
        write(kTheirs, t));
  }

  void line(Ref ref, int level) {
    pru::proptext::appendPropertyLine(out_, LineRef(context_.tree(ref.side), ref.node), level);
  }

  // A composed value is in none of the three trees, but the writer takes a line of a tree. So a
  // tree with one block and this one line is built; its class T is not written, and it must live
  // until the line is out.
  void builtLine(std::string_view path, const pru::proptext::Value& value, int level) {
    pru::proptext::TreeBuilder builder;
    builder.beginBlock(pru::proptext::BlockKind::Object, {}, "T");
    builder.line(path, value);
    builder.endBlock();
    const PropertyTree tree = builder.finish();
    pru::proptext::appendPropertyLine(out_, *tree.root().properties().begin(), level);
  }

  void lines(const std::vector<Ref>& refs, int level) {
    for (const Ref& r : refs) line(r, level);
  }

  // What aux means depends on the kind of the piece: for Composed it is the index of another
  // composition, for Conflict that of an alternative.
  void writeLines(std::uint32_t index, int level) {
    for (const Piece& piece : compositions_[index].pieces) {
      switch (piece.kind) {
        case Piece::Take:
          line({piece.side, piece.node}, level);
          break;
        case Piece::Composed: {
          const std::string_view path = LineRef(context_.tree(piece.side), piece.node).path();
          const Composition& c = compositions_[piece.aux];
          // Without a conflict the value asked for under ours is the merged one and gives a single
          // line. Otherwise each side's value becomes a whole line in its section, and the base's
          // line is written as it stood, if there is one.
          if (!c.conflicted) {
            builtLine(path, compositions_.value(piece.aux, kOurs), level);
            break;
          }
          region([&] { builtLine(path, compositions_.value(piece.aux, kOurs), level); },
                 [&] {
                   if (c.base) line(*c.base, level);
                 },
                 [&] { builtLine(path, compositions_.value(piece.aux, kTheirs), level); });
          break;
        }
        case Piece::Conflict: {
          const Alternative& a = compositions_.alternative(piece.aux);
          region([&] { lines(a.ours, level); }, [&] { lines(a.base, level); },
                 [&] { lines(a.theirs, level); });
          break;
        }
      }
    }
  }

  // The nested blocks of blocks at level - 1, merged by key.
  void children(std::optional<std::size_t> b, std::size_t o, std::size_t t, int level) {
    std::vector<MemberKey> kb, ko, kt;
    if (b) appendBlockKeys(blockOf(kBase, *b).children(), context_.keys[kBase], kb);
    appendBlockKeys(blockOf(kOurs, o).children(), context_.keys[kOurs], ko);
    appendBlockKeys(blockOf(kTheirs, t).children(), context_.keys[kTheirs], kt);
    // Takes the addresses of the three key lists, so they are filled before and stay untouched
    // while it is in use.
    KeyedSameness same(context_, {&kb, &ko, &kt}, /*blocks=*/true);
    std::vector<Slot> slots;
    orderMembers(kb, ko, kt, context_.matcher, same, slots);
    for (const Slot& slot : slots) {
      // A negative place means that the side lacks the block. The 0 put in its stead is no real
      // node, and the functions below may run only for sides that the slot's kind has.
      const std::size_t nb = slot.b >= 0 ? kb[static_cast<std::size_t>(slot.b)].node : 0;
      const std::size_t no = slot.o >= 0 ? ko[static_cast<std::size_t>(slot.o)].node : 0;
      const std::size_t nt = slot.t >= 0 ? kt[static_cast<std::size_t>(slot.t)].node : 0;
      // The base's key is not consulted, so a slot must have a block in ours or in theirs.
      const MemberKey& named =
          slot.o >= 0 ? ko[static_cast<std::size_t>(slot.o)] : kt[static_cast<std::size_t>(slot.t)];
      const std::size_t mark =
          context_.path.push(named.name.empty() ? named.className : named.name, slot.occurrence);
      auto ours = [&] { whole(kOurs, no, level); };
      auto base = [&] { whole(kBase, nb, level); };
      auto theirs = [&] { whole(kTheirs, nt, level); };
      auto nothing = [] {};
      // Every case leaves by break, so that the path is popped below. The conflict kinds name what
      // ours did first, then theirs.
      switch (slot.kind) {
        case SlotKind::Merge:
          block(nb, no, nt, level, false, slot.sameBO, slot.sameBT);
          break;
        case SlotKind::Ours:
          ours();
          break;
        case SlotKind::Theirs:
          theirs();
          break;
        case SlotKind::BothAdded:
          context_.conflict(kAddedOnBothSides);
          region(ours, nothing, theirs);
          break;
        case SlotKind::OursChanged:
          context_.conflict(kChangedRemoved);
          region(ours, base, nothing);
          break;
        case SlotKind::TheirsChanged:
          context_.conflict(kRemovedChanged);
          region(nothing, base, theirs);
          break;
        case SlotKind::OursPlace:
          context_.conflict(kMovedOnBothSides);
          region(ours, base, nothing);
          break;
        // The second half of a move to two places: the conflict was recorded at our place, with
        // the base's version, so here only theirs is written and nothing is counted again.
        case SlotKind::TheirsPlace:
          region(nothing, nothing, theirs);
          break;
      }
      context_.path.pop(mark);
    }
  }

  // Declared before compositions_, which is constructed from it.
  MergeContext context_;
  Compositions compositions_;
  const MergeOptions& options_;
  const std::string oursMarker_;
  const std::string baseMarker_;
  const std::string separator_;
  const std::string theirsMarker_;
  pru::proptext::TextBuffer out_;
};

}  // namespace

// For '<', 7 and "ours" this gives "<<<<<<< ours" and a line end; an empty label leaves no blank
// behind the signs.
std::string conflictMarker(char c, std::size_t size, std::string_view label) {
  std::string marker(size, c);
  if (!label.empty()) marker.append(" ").append(label);
  marker.append("\r\n");
  return marker;
}

MergeResult mergeTrees(const PropertyTree& base, const PropertyTree& ours,
                       const PropertyTree& theirs, const MergeOptions& options) {
  return Merger(base, ours, theirs, options).run();
}

}  // namespace pru::proptext

// Walks two trees from their roots down, into the parts whose hashes differ only.
#include <pru/proptext/tree_diff.h>

#include <algorithm>
#include <string_view>

#include <pru/proptext/value_form.h>
#include "changes/element_classes.h"
#include "changes/member_match.h"
#include "changes/sequence_match.h"
#include "changes/tree_keys.h"
#include "changes/tree_path.h"

namespace pru::proptext {
namespace {

using pru::proptext::BlockRef;
using pru::proptext::ItemRef;
using pru::proptext::LineRef;
using pru::proptext::NodeKind;
using pru::proptext::PropertyTree;
using pru::proptext::ValueRef;

// Walks two trees that both have a root, handing each difference to the sink as soon as it is
// found. The walk goes from roots through blockBody and members into block for nested blocks and
// into value for lines; value goes on through sequence, which comes back to lines for the items of
// collections. path_ names the place the walk has reached, so every push needs its pop before the
// next member or item.
class Differ {
 public:
  Differ(const PropertyTree& old, const PropertyTree& now, const ChangeSink& out)
      : a_(old), b_(now), out_(out) {}

  // The roots are taken for the same block whatever their names and classes, as there is no other
  // to pair them with. A renamed root is therefore one changed header, while a renamed nested
  // block finds no partner by key.
  void roots() {
    if (same_.blocks(a_, 0, b_, 0)) return;
    const BlockRef x = a_.tree().root();
    const BlockRef y = b_.tree().root();
    path_.set(blockSegment(y));
    if (!sameBlockKey(x, y) || !sameHeaderRest(x, y)) {
      add(ChangeKind::Changed, headerForm(x), headerForm(y));
    }
    blockBody(x.index(), y.index());
  }

 private:
  void add(ChangeKind kind, std::string before, std::string after) {
    out_(Change{kind, path_.str(), std::move(before), std::move(after)});
  }

  // Two blocks of the same key; the header's rest may differ.
  void block(std::size_t i, std::size_t j) {
    // Equal blocks end the walk here, so that only the paths down to differences are followed.
    if (same_.blocks(a_, i, b_, j)) return;
    const BlockRef x(a_.tree(), i);
    const BlockRef y(b_.tree(), j);
    if (!sameHeaderRest(x, y)) add(ChangeKind::Changed, headerForm(x), headerForm(y));
    blockBody(i, j);
  }

  void blockBody(std::size_t i, std::size_t j) {
    const BlockRef x(a_.tree(), i);
    const BlockRef y(b_.tree(), j);
    lines(x.properties(), y.properties());
    std::vector<MemberKey> keysA, keysB;
    appendBlockKeys(x.children(), a_, keysA);
    appendBlockKeys(y.children(), b_, keysB);
    members(keysA, keysB, /*blocks=*/true);
  }

  // Serves the lines of blocks and those of collection items alike, which is how changes inside an
  // item get paths of their own.
  void lines(pru::proptext::NodeRange<LineRef> x, pru::proptext::NodeRange<LineRef> y) {
    std::vector<MemberKey> keysA, keysB;
    appendLineKeys(x, a_, keysA);
    appendLineKeys(y, b_, keysB);
    members(keysA, keysB, /*blocks=*/false);
  }

  // Members paired by key; the pairs that keep their order (a longest increasing run of the
  // old places in the new order) stand, the others moved.
  void members(const std::vector<MemberKey>& ka, const std::vector<MemberKey>& kb, bool blocks) {
    // Pairs and marks are locals because block and value can come back into members while the loop
    // below still reads them.
    MemberPairs pairs;
    matcher_.pair(ka, kb, pairs);
    std::vector<bool> kept;
    // With old places 2, 0, 1 in the new order, 0 and 1 are kept and the member from place 2 is
    // the one that moved.
    longestIncreasing(pairs.bToA, kept);
    // The first old member not yet passed. Unpaired old members are reported just before the kept
    // pair that follows them: from A, X, B to A, B, X is reported ahead of B.
    std::size_t ia = 0;
    auto removedBefore = [&](std::size_t end) {
      for (; ia < end; ++ia) {
        if (pairs.aToB[ia] < 0) member(ChangeKind::Removed, ka[ia], pairs.occurrenceA[ia], blocks);
      }
    };
    for (std::size_t j = 0; j < kb.size(); ++j) {
      const std::int64_t i = pairs.bToA[j];
      if (i < 0) {
        member(ChangeKind::Added, kb[j], pairs.occurrenceB[j], blocks);
        continue;
      }
      const auto at = static_cast<std::size_t>(i);
      // Only kept pairs advance ia, since their old places rise. A moved pair may come from far
      // down the old order, and following it would report later removals too early.
      if (kept[j]) {
        removedBefore(at);
        ia = at + 1;
      }
      const std::size_t mark =
          path_.push(kb[j].name.empty() ? kb[j].className : kb[j].name, pairs.occurrenceB[j]);
      const std::size_t x = ka[at].node;
      const std::size_t y = kb[j].node;
      if (blocks) {
        // A block that moved is reported as moved and its inner changes follow; a line that moved
        // and also changed is reported by its changes alone.
        if (!kept[j]) add(ChangeKind::Moved, {}, {});
        block(x, y);
      } else if (!same_.values(a_, x, b_, y)) {
        value(x, y);
      } else if (!kept[j]) {
        add(ChangeKind::Moved, {}, {});
      }
      path_.pop(mark);
    }
    // Old members after the last kept pair have no later pair to bring them out.
    removedBefore(ka.size());
  }

  // A member on one side only: a block by its class, a line by its value.
  void member(ChangeKind kind, const MemberKey& key, std::uint32_t occurrence, bool blocks) {
    const TreeKeys& side = kind == ChangeKind::Removed ? a_ : b_;
    const std::size_t mark = path_.push(key.name.empty() ? key.className : key.name, occurrence);
    std::string form =
        blocks ? std::string(key.className) : valueForm(ValueRef(side.tree(), key.node));
    if (kind == ChangeKind::Removed) {
      add(kind, std::move(form), {});
    } else {
      add(kind, {}, std::move(form));
    }
    path_.pop(mark);
  }

  // Two lists or two collections are compared item by item. Any other pair, a list against a
  // collection included, is one change with both forms in full.
  void value(std::size_t i, std::size_t j) {
    const ValueRef x(a_.tree(), i);
    const ValueRef y(b_.tree(), j);
    if (x.is(NodeKind::List) && y.is(NodeKind::List)) return sequence(i, j, false);
    if (x.is(NodeKind::Collection) && y.is(NodeKind::Collection)) return sequence(i, j, true);
    add(ChangeKind::Changed, valueForm(x), valueForm(y));
  }

  // The items of two lists or collections, matched along a common subsequence. Between two
  // matches, the old and the new items that stand there pair up as changes as far as they go;
  // the rest are removed or added.
  void sequence(std::size_t i, std::size_t j, bool collection) {
    std::vector<std::size_t> xs, ys;
    appendInnerNodes(a_.tree(), i, xs);
    appendInnerNodes(b_.tree(), j, ys);
    // The classes are shared by all calls. An inner call may reset them, as by then this one has
    // its numbers in ca and cb.
    classes_.reset(xs.size() + ys.size());
    std::vector<std::uint32_t> ca, cb;
    auto sameItem = [&](std::size_t p, const TreeKeys& ka, std::size_t q, const TreeKeys& kb) {
      return collection ? same_.items(ka, p, kb, q) : same_.valuesInFull(ka, p, kb, q);
    };
    // Old and new items share one numbering, the new ones after the old: with three old items,
    // element 4 is ys[1]. That lets equal items of both sides fall into one class.
    auto nodeOf = [&](std::uint32_t e) -> std::pair<const TreeKeys*, std::size_t> {
      return e < xs.size() ? std::pair(&a_, xs[e]) : std::pair(&b_, ys[e - xs.size()]);
    };
    auto classify = [&](const TreeKeys& keys, std::size_t node, std::uint32_t element) {
      return classes_.classOf(keys[node], element, [&](std::uint32_t other) {
        const auto [otherKeys, otherNode] = nodeOf(other);
        return sameItem(node, keys, otherNode, *otherKeys);
      });
    };
    for (std::size_t k = 0; k < xs.size(); ++k)
      ca.push_back(classify(a_, xs[k], static_cast<std::uint32_t>(k)));
    for (std::size_t k = 0; k < ys.size(); ++k)
      cb.push_back(classify(b_, ys[k], static_cast<std::uint32_t>(xs.size() + k)));
    std::vector<std::int64_t> aToB, bToA;
    matchSequences(ca, cb, aToB, bToA);
    std::size_t p = 0, q = 0;
    // Each round steps over a match or a gap. A gap is never empty on both sides, because matches
    // keep their order and the two arrays mirror each other; without that the loop would not end.
    while (p < xs.size() || q < ys.size()) {
      if (p < xs.size() && q < ys.size() && aToB[p] == static_cast<std::int64_t>(q)) {
        ++p, ++q;
        continue;
      }
      std::size_t p2 = p, q2 = q;
      while (p2 < xs.size() && aToB[p2] < 0) ++p2;
      while (q2 < ys.size() && bToA[q2] < 0) ++q2;
      // From a, b, c, d to a, x, d the gap holds b, c and x: b and x pair up at index 1, and c is
      // removed at index 2.
      const std::size_t paired = std::min(p2 - p, q2 - q);
      for (std::size_t k = 0; k < paired; ++k) {
        const std::size_t mark = path_.pushIndex(q + k);
        if (collection) {
          lines(ItemRef(a_.tree(), xs[p + k]).properties(),
                ItemRef(b_.tree(), ys[q + k]).properties());
        } else {
          value(xs[p + k], ys[q + k]);
        }
        path_.pop(mark);
      }
      for (std::size_t k = p + paired; k < p2; ++k)
        item(ChangeKind::Removed, a_, xs[k], k, collection);
      for (std::size_t k = q + paired; k < q2; ++k)
        item(ChangeKind::Added, b_, ys[k], k, collection);
      p = p2, q = q2;
    }
  }

  // The index counts in the item's own sequence: the old one for a removal, the new one for an
  // addition.
  void item(ChangeKind kind, const TreeKeys& side, std::size_t node, std::size_t index,
            bool collection) {
    const std::size_t mark = path_.pushIndex(index);
    std::string form =
        collection ? itemForm(ItemRef(side.tree(), node)) : valueForm(ValueRef(side.tree(), node));
    if (kind == ChangeKind::Removed) {
      add(kind, std::move(form), {});
    } else {
      add(kind, {}, std::move(form));
    }
    path_.pop(mark);
  }

  TreeKeys a_;
  TreeKeys b_;
  // Held by reference, so the sink must outlive the walk.
  const ChangeSink& out_;
  Sameness same_;
  MemberMatcher matcher_;
  ElementClasses classes_;
  TreePath path_;
};

}  // namespace

void diffTrees(const PropertyTree& old, const PropertyTree& now, const ChangeSink& each) {
  if (old.empty() && now.empty()) return;
  // A tree without a root cannot go to Differ, which reads node 0 of both. The other side's root
  // is reported by its class name alone, without its contents.
  if (old.empty() || now.empty()) {
    const BlockRef root = old.empty() ? now.root() : old.root();
    const ChangeKind kind = old.empty() ? ChangeKind::Added : ChangeKind::Removed;
    std::string className(root.className());
    each(Change{kind, std::string(blockSegment(root)),
                kind == ChangeKind::Removed ? className : std::string(),
                kind == ChangeKind::Added ? className : std::string()});
    return;
  }
  Differ(old, now, each).roots();
}

std::vector<Change> diffTrees(const PropertyTree& old, const PropertyTree& now) {
  std::vector<Change> out;
  diffTrees(old, now, [&out](Change&& change) { out.push_back(std::move(change)); });
  return out;
}

// Adds no line end and leaves what out already holds; the caller separates the lines.
void appendChangeLine(std::string& out, const Change& change) {
  switch (change.kind) {
    case ChangeKind::Changed:
      out.append(change.path)
          .append(": ")
          .append(change.before)
          .append(" -> ")
          .append(change.after);
      return;
    case ChangeKind::Added:
      out.append("+ ").append(change.path).append(": ").append(change.after);
      return;
    case ChangeKind::Removed:
      out.append("- ").append(change.path).append(": ").append(change.before);
      return;
    case ChangeKind::Moved:
      out.append("~ ").append(change.path).append(": moved");
      return;
  }
}

}  // namespace pru::proptext

// Pairs the members of the three sides by key, decides each member's fate, then lays out
// ours' order as a linked list and moves theirs' additions and moves into it.
#include "changes/member_order.h"

#include "changes/sequence_match.h"

namespace pru::proptext {
namespace {

// The moved members of a side: paired with the base, but not along the longest run of pairs
// that keeps the base's order.
std::vector<bool> movedMembers(const std::vector<std::int64_t>& toBase) {
  std::vector<bool> kept;
  longestIncreasing(toBase, kept);
  std::vector<bool> moved(toBase.size(), false);
  for (std::size_t i = 0; i < toBase.size(); ++i) moved[i] = toBase[i] >= 0 && !kept[i];
  return moved;
}

class OrderedSlots {
 public:
  std::size_t add(const Slot& slot) {
    slots_.push_back(slot);
    next_.push_back(-1);
    prev_.push_back(-1);
    return slots_.size() - 1;
  }
  Slot& operator[](std::size_t n) { return slots_[n]; }

  void append(std::size_t n) { insertAfter(tail_, n); }
  // After node `after`, or at the front for -1.
  void insertAfter(std::int64_t after, std::size_t n) {
    const auto node = static_cast<std::int64_t>(n);
    const std::int64_t following = after < 0 ? head_ : next_[static_cast<std::size_t>(after)];
    prev_[n] = after;
    next_[n] = following;
    if (after < 0) {
      head_ = node;
    } else {
      next_[static_cast<std::size_t>(after)] = node;
    }
    if (following < 0) {
      tail_ = node;
    } else {
      prev_[static_cast<std::size_t>(following)] = node;
    }
  }
  void unlink(std::size_t n) {
    const std::int64_t before = prev_[n];
    const std::int64_t after = next_[n];
    if (before < 0) {
      head_ = after;
    } else {
      next_[static_cast<std::size_t>(before)] = after;
    }
    if (after < 0) {
      tail_ = before;
    } else {
      prev_[static_cast<std::size_t>(after)] = before;
    }
  }

  void collect(std::vector<Slot>& out) const {
    for (std::int64_t n = head_; n >= 0; n = next_[static_cast<std::size_t>(n)]) {
      out.push_back(slots_[static_cast<std::size_t>(n)]);
    }
  }

 private:
  std::vector<Slot> slots_;
  std::vector<std::int64_t> next_;
  std::vector<std::int64_t> prev_;
  std::int64_t head_ = -1;
  std::int64_t tail_ = -1;
};

}  // namespace

void orderMembers(std::span<const MemberKey> base, std::span<const MemberKey> ours,
                  std::span<const MemberKey> theirs, MemberMatcher& matcher, MemberSameness& same,
                  std::vector<Slot>& out) {
  out.clear();
  MemberPairs bo, bt;
  matcher.pair(base, ours, bo);
  matcher.pair(base, theirs, bt);

  // Members that the base lacks, paired between the two sides: added on both.
  std::vector<MemberKey> addedO, addedT;
  std::vector<std::size_t> addedOAt, addedTAt;
  for (std::size_t j = 0; j < ours.size(); ++j) {
    if (bo.bToA[j] < 0) addedO.push_back(ours[j]), addedOAt.push_back(j);
  }
  for (std::size_t k = 0; k < theirs.size(); ++k) {
    if (bt.bToA[k] < 0) addedT.push_back(theirs[k]), addedTAt.push_back(k);
  }
  MemberPairs ot;
  matcher.pair(addedO, addedT, ot);
  std::vector<std::int64_t> oToT(ours.size(), -1);
  for (std::size_t x = 0; x < addedO.size(); ++x) {
    if (ot.aToB[x] >= 0) {
      oToT[addedOAt[x]] = static_cast<std::int64_t>(addedTAt[static_cast<std::size_t>(ot.aToB[x])]);
    }
  }

  const std::vector<bool> movedO = movedMembers(bo.bToA);
  const std::vector<bool> movedT = movedMembers(bt.bToA);

  // Ours' members in ours' order.
  OrderedSlots slots;
  std::vector<std::int64_t> nodeOfT(theirs.size(), -1);
  for (std::size_t j = 0; j < ours.size(); ++j) {
    const auto o = static_cast<std::int64_t>(j);
    Slot slot{SlotKind::Ours};
    slot.o = o;
    slot.occurrence = bo.occurrenceB[j];
    const std::int64_t b = bo.bToA[j];
    if (b >= 0) {
      const auto bi = static_cast<std::size_t>(b);
      slot.b = b;
      slot.sameBO = same.same(kBase, bi, kOurs, j);
      const std::int64_t t = bt.aToB[bi];
      if (t < 0) {
        if (slot.sameBO) continue;  // removed by theirs, left alone by ours
        slot.kind = SlotKind::OursChanged;
      } else {
        slot.kind = SlotKind::Merge;
        slot.t = t;
        slot.sameBT = same.same(kBase, bi, kTheirs, static_cast<std::size_t>(t));
      }
    } else if (oToT[j] >= 0) {
      slot.t = oToT[j];
      if (!same.same(kOurs, j, kTheirs, static_cast<std::size_t>(slot.t))) {
        slot.kind = SlotKind::BothAdded;
      }
    }
    const std::size_t n = slots.add(slot);
    slots.append(n);
    if (slot.t >= 0) nodeOfT[static_cast<std::size_t>(slot.t)] = static_cast<std::int64_t>(n);
  }

  // Whether ours' and theirs' moves of one member put it after the same member.
  auto samePlace = [&](std::size_t j, std::size_t k) {
    if (j == 0 || k == 0) return j == 0 && k == 0;
    const std::int64_t beforeO = bo.bToA[j - 1];
    const std::int64_t beforeT = bt.bToA[k - 1];
    if (beforeO >= 0 || beforeT >= 0) return beforeO == beforeT;
    return oToT[j - 1] == static_cast<std::int64_t>(k - 1);
  };

  // Theirs' additions and moves, each after what precedes it in theirs.
  std::int64_t last = -1;
  for (std::size_t k = 0; k < theirs.size(); ++k) {
    const std::int64_t n = nodeOfT[k];
    if (n >= 0) {
      Slot& slot = slots[static_cast<std::size_t>(n)];
      if (slot.kind == SlotKind::Merge && movedT[k]) {
        const auto j = static_cast<std::size_t>(slot.o);
        if (movedO[j]) {
          if (!samePlace(j, k)) {
            slot.kind = SlotKind::OursPlace;
            Slot there = slot;
            there.kind = SlotKind::TheirsPlace;
            const std::size_t m = slots.add(there);
            slots.insertAfter(last, m);
            last = static_cast<std::int64_t>(m);
            continue;
          }
        } else {
          slots.unlink(static_cast<std::size_t>(n));
          slots.insertAfter(last, static_cast<std::size_t>(n));
        }
      }
      last = n;
      continue;
    }
    const std::int64_t b = bt.bToA[k];
    Slot slot{SlotKind::Theirs};
    slot.t = static_cast<std::int64_t>(k);
    slot.occurrence = bt.occurrenceB[k];
    if (b >= 0) {
      const auto bi = static_cast<std::size_t>(b);
      if (bo.aToB[bi] >= 0) continue;                  // in ours too: laid out already
      if (same.same(kBase, bi, kTheirs, k)) continue;  // removed by ours, left alone by theirs
      slot.kind = SlotKind::TheirsChanged;
      slot.b = b;
    }
    const std::size_t m = slots.add(slot);
    slots.insertAfter(last, m);
    last = static_cast<std::int64_t>(m);
  }
  slots.collect(out);
}

}  // namespace pru::proptext

// Pairs members by key through an open-addressing table of the keys of both sides.
#include "changes/member_match.h"

#include <bit>

#include "changes/hash.h"
#include "changes/tree_keys.h"

namespace pru::proptext {
namespace {

bool sameKey(const MemberKey& x, const MemberKey& y) {
  return x.hash == y.hash && x.name == y.name && x.className == y.className;
}

}  // namespace

void appendLineKeys(pru::proptext::NodeRange<pru::proptext::LineRef> lines,
                    std::vector<MemberKey>& out) {
  for (pru::proptext::LineRef line : lines) {
    out.push_back({hashBytes(line.path()), line.path(), {}, line.index()});
  }
}

void appendBlockKeys(pru::proptext::NodeRange<pru::proptext::BlockRef> blocks,
                     std::vector<MemberKey>& out) {
  for (pru::proptext::BlockRef block : blocks) {
    out.push_back({blockKeyHash(block), block.name(), block.className(), block.index()});
  }
}

MemberMatcher::Entry& MemberMatcher::find(const MemberKey& key) {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t slot = key.hash & mask;; slot = (slot + 1) & mask) {
    Entry& e = table_[slot];
    if (e.key == nullptr) {
      e = Entry{key.hash, &key, -1, -1, 0, 0};
      return e;
    }
    if (sameKey(*e.key, key)) return e;
  }
}

void MemberMatcher::pair(std::span<const MemberKey> a, std::span<const MemberKey> b,
                         MemberPairs& out) {
  out.aToB.assign(a.size(), -1);
  out.bToA.assign(b.size(), -1);
  out.occurrenceA.assign(a.size(), 0);
  out.occurrenceB.assign(b.size(), 0);
  table_.assign(std::bit_ceil(2 * (a.size() + b.size()) + 2), Entry{0, nullptr, -1, -1, 0, 0});
  chain_.assign(a.size(), -1);
  for (std::size_t i = 0; i < a.size(); ++i) {
    Entry& e = find(a[i]);
    out.occurrenceA[i] = ++e.countA;
    const auto index = static_cast<std::int64_t>(i);
    if (e.lastA >= 0) {
      chain_[static_cast<std::size_t>(e.lastA)] = index;
    } else {
      e.nextA = index;
    }
    e.lastA = index;
  }
  for (std::size_t j = 0; j < b.size(); ++j) {
    Entry& e = find(b[j]);
    out.occurrenceB[j] = ++e.countB;
    if (e.nextA < 0) continue;
    const auto i = static_cast<std::size_t>(e.nextA);
    out.aToB[i] = static_cast<std::int64_t>(j);
    out.bToA[j] = e.nextA;
    e.nextA = chain_[i];
  }
}

}  // namespace pru::proptext

// Pairs members by key through an open-addressing table of the keys of both sides.
#include "changes/member_match.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "changes/hash.h"
#include "changes/sequence_match.h"
#include "changes/tree_keys.h"

namespace pru::proptext {
namespace {

// Finds partners in two passes over one hash table: the first queues a's members under their key
// in order, the second lets each member of b take the front of its queue. Hashes are compared
// before the texts, which still decide. Entries and keys only point to names and keys held
// elsewhere, so those must stay in place during pairing.
bool sameKey(const MemberKey& x, const MemberKey& y) {
  return x.hash == y.hash && x.name == y.name && x.className == y.className;
}

}  // namespace

void appendLineKeys(pru::proptext::NodeRange<pru::proptext::LineRef> lines, const TreeKeys& keys,
                    std::vector<MemberKey>& out) {
  for (pru::proptext::LineRef line : lines) {
    out.push_back({hashBytes(line.path()), line.path(), {}, line.index(), keys[line.index()]});
  }
}

void appendBlockKeys(pru::proptext::NodeRange<pru::proptext::BlockRef> blocks, const TreeKeys& keys,
                     std::vector<MemberKey>& out) {
  for (pru::proptext::BlockRef block : blocks) {
    out.push_back(
        {blockKeyHash(block), block.name(), block.className(), block.index(), keys[block.index()]});
  }
}

MemberMatcher::Entry& MemberMatcher::find(const MemberKey& key) {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t slot = key.hash & mask;; slot = (slot + 1) & mask) {
    Entry& e = table_[slot];
    if (e.key == nullptr) {
      e = Entry{key.hash, &key, -1, -1, -1, -1, 0, 0};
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
  table_.assign(std::bit_ceil(2 * (a.size() + b.size()) + 2),
                Entry{0, nullptr, -1, -1, -1, -1, 0, 0});
  chainA_.assign(a.size(), -1);
  chainB_.assign(b.size(), -1);
  auto link = [](std::vector<std::int64_t>& chain, std::int64_t& first, std::int64_t& last,
                 std::size_t i) {
    const auto index = static_cast<std::int64_t>(i);
    if (last >= 0) {
      chain[static_cast<std::size_t>(last)] = index;
    } else {
      first = index;
    }
    last = index;
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    Entry& e = find(a[i]);
    out.occurrenceA[i] = ++e.countA;
    link(chainA_, e.firstA, e.lastA, i);
  }
  bool repeated = false;
  for (std::size_t j = 0; j < b.size(); ++j) {
    Entry& e = find(b[j]);
    out.occurrenceB[j] = ++e.countB;
    link(chainB_, e.firstB, e.lastB, j);
    if (e.countA == 0) continue;
    if (e.countA > 1 || e.countB > 1) {
      repeated = true;
      continue;
    }
    out.aToB[static_cast<std::size_t>(e.firstA)] = static_cast<std::int64_t>(j);
    out.bToA[j] = e.firstA;
  }
  if (!repeated) return;
  for (const Entry& e : table_) {
    if (e.key != nullptr && e.countA > 0 && e.countB > 0 && (e.countA > 1 || e.countB > 1)) {
      pairRun(e, a, b, out);
    }
  }
}

void MemberMatcher::pairRun(const Entry& e, std::span<const MemberKey> a,
                            std::span<const MemberKey> b, MemberPairs& out) {
  runA_.clear();
  runB_.clear();
  for (std::int64_t i = e.firstA; i >= 0; i = chainA_[static_cast<std::size_t>(i)]) {
    runA_.push_back(static_cast<std::size_t>(i));
  }
  for (std::int64_t j = e.firstB; j >= 0; j = chainB_[static_cast<std::size_t>(j)]) {
    runB_.push_back(static_cast<std::size_t>(j));
  }
  // The first members were paired before the key was seen to repeat: paired anew here.
  for (const std::size_t i : runA_) out.aToB[i] = -1;
  for (const std::size_t j : runB_) out.bToA[j] = -1;
  // The contents as class numbers: members with equal hashes share one. A false match of two
  // contents that only hash alike pairs two members that the merge then compares in full.
  classA_.clear();
  classB_.clear();
  std::vector<std::pair<std::uint64_t, std::size_t>> order;
  order.reserve(runA_.size() + runB_.size());
  for (std::size_t x = 0; x < runA_.size(); ++x) order.emplace_back(a[runA_[x]].content, x);
  for (std::size_t y = 0; y < runB_.size(); ++y) {
    order.emplace_back(b[runB_[y]].content, runA_.size() + y);
  }
  std::sort(order.begin(), order.end());
  classA_.resize(runA_.size());
  classB_.resize(runB_.size());
  std::uint32_t cls = 0;
  for (std::size_t n = 0; n < order.size(); ++n) {
    if (n > 0 && order[n].first != order[n - 1].first) ++cls;
    const std::size_t at = order[n].second;
    if (at < runA_.size()) {
      classA_[at] = cls;
    } else {
      classB_[at - runA_.size()] = cls;
    }
  }
  runAToB_.assign(runA_.size(), -1);
  runBToA_.assign(runB_.size(), -1);
  matchSequences(classA_, classB_, runAToB_, runBToA_);
  // Between two pairs, or before the first and after the last, as many members left on one
  // side as on the other are paired in order: changed rather than removed and added. Where
  // their numbers differ, which of them changed is a guess: none is paired, so that a merge
  // takes them as removed and added, and keeps every side's.
  std::size_t x = 0;
  std::size_t y = 0;
  auto pairAt = [&](std::size_t p, std::size_t q) {
    out.aToB[runA_[p]] = static_cast<std::int64_t>(runB_[q]);
    out.bToA[runB_[q]] = static_cast<std::int64_t>(runA_[p]);
  };
  while (x < runA_.size() || y < runB_.size()) {
    std::size_t nx = x;
    while (nx < runA_.size() && runAToB_[nx] < 0) ++nx;
    const std::size_t ny =
        nx < runA_.size() ? static_cast<std::size_t>(runAToB_[nx]) : runB_.size();
    if (nx - x == ny - y) {
      for (std::size_t p = x, q = y; p < nx; ++p, ++q) pairAt(p, q);
    }
    if (nx == runA_.size()) break;
    pairAt(nx, ny);
    x = nx + 1;
    y = ny + 1;
  }
}

}  // namespace pru::proptext

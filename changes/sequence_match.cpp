// Anchors of elements that stand once on each side for long sequences, then Myers'
// linear-space difference algorithm with a cost bound between them, after leaving out what only
// one side holds there; and a longest increasing subsequence by patience sorting.
#include "changes/sequence_match.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace pru::proptext {
namespace {

constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();
// The least number of steps a search for a middle snake may take before it settles for a good
// split instead of the best: as in git's xdiff.
constexpr std::int64_t kMinCost = 256;
// The combined length from which sequences are cut at anchors before the search.
constexpr std::size_t kAnchorsFrom = 4096;

// A point that cuts a range in two: what lies before i1 and i2 forms one part, what starts at them
// the other.
struct Split {
  std::int64_t i1;
  std::int64_t i2;
};

// Half-open on both sides: off1 and off2 are inside the range, lim1 and lim2 just past it.
struct Range {
  std::int64_t off1, lim1, off2, lim2;
};

class Myers {
 public:
  // The output vectors must come in sized n and m and filled with -1, because only matches are
  // written. Diagonals d = i1 - i2 run from -m to n, plus one sentinel on each side, which makes n
  // + m + 3 entries.
  Myers(const std::uint32_t* a, std::int64_t n, const std::uint32_t* b, std::int64_t m,
        std::vector<std::int64_t>& aToB, std::vector<std::int64_t>& bToA)
      : a_(a),
        b_(b),
        aToB_(aToB),
        bToA_(bToA),
        forward_(static_cast<std::size_t>(n + m + 3)),
        backward_(static_cast<std::size_t>(n + m + 3)) {
    // Shifted so that diagonal -m - 1 lands on element 0. With n = 3 and m = 2 there are 8
    // entries, for diagonals -3 to 4.
    kvdf_ = forward_.data() + m + 1;
    kvdb_ = backward_.data() + m + 1;
    // The square root takes over only above 65536 elements: a million gives a bound of 1000 steps.
    maxCost_ = std::max(kMinCost, static_cast<std::int64_t>(std::sqrt(static_cast<double>(n + m))));
    ranges_.push_back({0, n, 0, m});
  }

  // An explicit stack in place of recursion. The ranges on it don't overlap, so their order has no
  // effect on the result.
  void run() {
    while (!ranges_.empty()) {
      Range r = ranges_.back();
      ranges_.pop_back();
      compare(r);
    }
  }

 private:
  void match(std::int64_t i, std::int64_t j) {
    aToB_[static_cast<std::size_t>(i)] = j;
    bToA_[static_cast<std::size_t>(j)] = i;
  }

  // Trims what is equal at both ends, then splits the rest. Matches are recorded only by this
  // trimming: the snake found by split() ends one half or starts the other, and is matched when
  // that half is compared.
  void compare(Range r) {
    while (r.off1 < r.lim1 && r.off2 < r.lim2 && a_[r.off1] == b_[r.off2]) {
      match(r.off1++, r.off2++);
    }
    while (r.off1 < r.lim1 && r.off2 < r.lim2 && a_[r.lim1 - 1] == b_[r.lim2 - 1]) {
      match(--r.lim1, --r.lim2);
    }
    if (r.off1 == r.lim1 || r.off2 == r.lim2) return;
    const Split s = split(r);
    // A split that would not shrink the problem leaves the rest unmatched.
    if ((s.i1 == r.off1 && s.i2 == r.off2) || (s.i1 == r.lim1 && s.i2 == r.lim2)) return;
    ranges_.push_back({s.i1, r.lim1, s.i2, r.lim2});
    ranges_.push_back({r.off1, s.i1, r.off2, s.i2});
  }

  // The middle snake of a shortest edit script, searched from both ends at once; after
  // maxCost_ steps, the furthest point reached from either end.
  Split split(const Range& r) {
    // The diagonals that cross this range, and below them the ones on which the two searches
    // start.
    const std::int64_t dmin = r.off1 - r.lim2;
    const std::int64_t dmax = r.lim1 - r.off2;
    const std::int64_t fmid = r.off1 - r.off2;
    const std::int64_t bmid = r.lim1 - r.lim2;
    // The parity tells which search can complete the overlap: the forward one when it is odd, the
    // backward one when it is even.
    const bool odd = ((fmid - bmid) & 1) != 0;
    std::int64_t fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
    kvdf_[fmid] = r.off1;
    kvdb_[bmid] = r.lim1;
    for (std::int64_t cost = 1;; ++cost) {
      // Widens by one diagonal and puts a sentinel beyond it, since the arrays still hold values
      // of earlier ranges. At the range's edge it narrows by one instead, so that each step visits
      // diagonals of the other parity.
      if (fmin > dmin) {
        kvdf_[--fmin - 1] = -1;
      } else {
        ++fmin;
      }
      if (fmax < dmax) {
        kvdf_[++fmax + 1] = -1;
      } else {
        --fmax;
      }
      for (std::int64_t d = fmax; d >= fmin; d -= 2) {
        // From d - 1 the step skips an element of a, from d + 1 one of b; the choice that gets
        // further in a wins.
        std::int64_t i1 = kvdf_[d - 1] >= kvdf_[d + 1] ? kvdf_[d - 1] + 1 : kvdf_[d + 1];
        std::int64_t i2 = i1 - d;
        while (i1 < r.lim1 && i2 < r.lim2 && a_[i1] == b_[i2]) ++i1, ++i2;
        kvdf_[d] = i1;
        // The backward search has already come this far down on the same diagonal, so the two
        // paths meet here.
        if (odd && bmin <= d && d <= bmax && kvdb_[d] <= i1) return {i1, i2};
      }
      if (bmin > dmin) {
        kvdb_[--bmin - 1] = kFar;
      } else {
        ++bmin;
      }
      if (bmax < dmax) {
        kvdb_[++bmax + 1] = kFar;
      } else {
        --bmax;
      }
      for (std::int64_t d = bmax; d >= bmin; d -= 2) {
        // The mirror image: from d - 1 it steps back over an element of b, from d + 1 over one of
        // a, keeping the smaller position.
        std::int64_t i1 = kvdb_[d - 1] < kvdb_[d + 1] ? kvdb_[d - 1] : kvdb_[d + 1] - 1;
        std::int64_t i2 = i1 - d;
        while (i1 > r.off1 && i2 > r.off2 && a_[i1 - 1] == b_[i2 - 1]) --i1, --i2;
        kvdb_[d] = i1;
        if (!odd && fmin <= d && d <= fmax && i1 <= kvdf_[d]) return {i1, i2};
      }
      if (cost >= maxCost_) return furthest(r, fmin, fmax, bmin, bmax);
    }
  }

  // Measures progress by i1 + i2, the number of elements passed on both sides.
  Split furthest(const Range& r, std::int64_t fmin, std::int64_t fmax, std::int64_t bmin,
                 std::int64_t bmax) const {
    std::int64_t fbest = -1, fbest1 = -1;
    for (std::int64_t d = fmax; d >= fmin; d -= 2) {
      // An entry can lie past the range, so the point is pulled back along its diagonal. With
      // limits 10 and 5, an entry of 11 on diagonal 2 becomes 10 and 8, then 7 and 5.
      std::int64_t i1 = std::min(kvdf_[d], r.lim1);
      std::int64_t i2 = i1 - d;
      if (r.lim2 < i2) i1 = r.lim2 + d, i2 = r.lim2;
      if (fbest < i1 + i2) fbest = i1 + i2, fbest1 = i1;
    }
    std::int64_t bbest = kFar, bbest1 = kFar;
    for (std::int64_t d = bmax; d >= bmin; d -= 2) {
      std::int64_t i1 = std::max(r.off1, kvdb_[d]);
      std::int64_t i2 = i1 - d;
      if (i2 < r.off2) i1 = r.off2 + d, i2 = r.off2;
      if (i1 + i2 < bbest) bbest = i1 + i2, bbest1 = i1;
    }
    // Takes the end that has covered more ground. From 0, 0 to 100, 100, a forward sum of 60 beats
    // a backward sum of 150, which has covered 50. A tie goes to the backward end.
    if ((r.lim1 + r.lim2) - bbest < fbest - (r.off1 + r.off2)) return {fbest1, fbest - fbest1};
    return {bbest1, bbest - bbest1};
  }

  const std::uint32_t* a_;
  const std::uint32_t* b_;
  std::vector<std::int64_t>& aToB_;
  std::vector<std::int64_t>& bToA_;
  std::vector<std::int64_t> forward_;
  std::vector<std::int64_t> backward_;
  // These point into forward_ and backward_ and are indexed by diagonal, negative ones included; a
  // copied object would still point into the source's buffers.
  std::int64_t* kvdf_;
  std::int64_t* kvdb_;
  std::int64_t maxCost_;
  std::vector<Range> ranges_;
};

// Matches the two sequences in gaps between anchors. Within a gap only the elements whose
// class the other side's part of the gap holds can match: the others are left out before
// Myers' search, so that elements that moved far cost nothing there.
class GapMatcher {
 public:
  GapMatcher(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
             std::uint32_t classes, std::vector<std::int64_t>& aToB,
             std::vector<std::int64_t>& bToA)
      : a_(a),
        b_(b),
        aToB_(aToB),
        bToA_(bToA),
        countA_(classes),
        countB_(classes),
        stampA_(classes, 0),
        stampB_(classes, 0) {}

  void match(std::size_t offA, std::size_t limA, std::size_t offB, std::size_t limB) {
    if (offA == limA || offB == limB) return;
    ++stamp_;
    count(a_, offA, limA, countA_, stampA_);
    count(b_, offB, limB, countB_, stampB_);
    keptA_.clear(), keptB_.clear(), positionA_.clear(), positionB_.clear();
    keep(a_, offA, limA, stampB_, keptA_, positionA_);
    keep(b_, offB, limB, stampA_, keptB_, positionB_);
    if (keptA_.empty() || keptB_.empty()) return;
    keptAToB_.assign(keptA_.size(), -1);
    keptBToA_.assign(keptB_.size(), -1);
    Myers(keptA_.data(), static_cast<std::int64_t>(keptA_.size()), keptB_.data(),
          static_cast<std::int64_t>(keptB_.size()), keptAToB_, keptBToA_)
        .run();
    for (std::size_t i = 0; i < keptA_.size(); ++i) {
      if (keptAToB_[i] < 0) continue;
      pair(positionA_[i], positionB_[static_cast<std::size_t>(keptAToB_[i])]);
    }
  }

  void pair(std::size_t i, std::size_t j) {
    aToB_[i] = static_cast<std::int64_t>(j);
    bToA_[j] = static_cast<std::int64_t>(i);
  }

 private:
  void count(std::span<const std::uint32_t> side, std::size_t off, std::size_t lim,
             std::vector<std::uint32_t>& counts, std::vector<std::uint64_t>& stamps) {
    for (std::size_t i = off; i < lim; ++i) {
      const std::uint32_t c = side[i];
      if (stamps[c] != stamp_) stamps[c] = stamp_, counts[c] = 0;
      ++counts[c];
    }
  }
  void keep(std::span<const std::uint32_t> side, std::size_t off, std::size_t lim,
            const std::vector<std::uint64_t>& otherStamps, std::vector<std::uint32_t>& kept,
            std::vector<std::size_t>& positions) {
    for (std::size_t i = off; i < lim; ++i) {
      if (otherStamps[side[i]] != stamp_) continue;
      kept.push_back(side[i]);
      positions.push_back(i);
    }
  }

  std::span<const std::uint32_t> a_, b_;
  std::vector<std::int64_t>& aToB_;
  std::vector<std::int64_t>& bToA_;
  std::vector<std::uint32_t> countA_, countB_;
  std::vector<std::uint64_t> stampA_, stampB_;
  std::uint64_t stamp_ = 0;
  std::vector<std::uint32_t> keptA_, keptB_;
  std::vector<std::size_t> positionA_, positionB_;
  std::vector<std::int64_t> keptAToB_, keptBToA_;
};

}  // namespace

void matchSequences(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                    std::vector<std::int64_t>& aToB, std::vector<std::int64_t>& bToA) {
  aToB.assign(a.size(), -1);
  bToA.assign(b.size(), -1);
  std::uint32_t classes = 0;
  for (const std::uint32_t c : a) classes = std::max(classes, c + 1);
  for (const std::uint32_t c : b) classes = std::max(classes, c + 1);
  GapMatcher gaps(a, b, classes, aToB, bToA);
  // Short sequences are searched whole, for a longest common subsequence. Longer ones are cut
  // first at anchors, as patience matching takes them: the elements that stand once on each
  // side, along a longest run that keeps their order on both. Between anchors the search is
  // short, and an element whose partner stands beyond an anchor drops out of it.
  if (a.size() + b.size() < kAnchorsFrom) return gaps.match(0, a.size(), 0, b.size());
  std::vector<std::uint32_t> countA(classes, 0), countB(classes, 0);
  std::vector<std::int64_t> placeB(classes, -1);
  for (const std::uint32_t c : a) ++countA[c];
  for (std::size_t j = 0; j < b.size(); ++j) {
    ++countB[b[j]];
    placeB[b[j]] = static_cast<std::int64_t>(j);
  }
  std::vector<std::int64_t> partner(a.size(), -1);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (countA[a[i]] == 1 && countB[a[i]] == 1) partner[i] = placeB[a[i]];
  }
  std::vector<bool> anchor;
  longestIncreasing(partner, anchor);
  std::size_t fromA = 0, fromB = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!anchor[i]) continue;
    const auto j = static_cast<std::size_t>(partner[i]);
    gaps.match(fromA, i, fromB, j);
    gaps.pair(i, j);
    fromA = i + 1;
    fromB = j + 1;
  }
  gaps.match(fromA, a.size(), fromB, b.size());
}

// For 2, 0, -1, 1 it keeps positions 1 and 3, the run 0, 1.
void longestIncreasing(std::span<const std::int64_t> values, std::vector<bool>& kept) {
  kept.assign(values.size(), false);
  std::vector<std::size_t> tails;  // the position ending the best run of each length
  std::vector<std::int64_t> before(values.size(), -1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int64_t v = values[i];
    if (v < 0) continue;
    // The values at tails ascend, so a binary search finds the run to extend. An equal value
    // replaces the tail instead of following it, which keeps the run strict.
    const auto at = std::lower_bound(tails.begin(), tails.end(), v,
                                     [&](std::size_t t, std::int64_t x) { return values[t] < x; });
    if (at != tails.begin()) before[i] = static_cast<std::int64_t>(*(at - 1));
    if (at == tails.end()) {
      tails.push_back(i);
    } else {
      *at = i;
    }
  }
  if (tails.empty()) return;
  // The tails themselves need not form one run, so the result is read back through the before
  // links.
  for (std::int64_t i = static_cast<std::int64_t>(tails.back()); i >= 0;
       i = before[static_cast<std::size_t>(i)]) {
    kept[static_cast<std::size_t>(i)] = true;
  }
}

}  // namespace pru::proptext

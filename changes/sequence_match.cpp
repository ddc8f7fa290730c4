// Myers' linear-space difference algorithm with a cost bound, after leaving out what only one
// side holds; and a longest increasing subsequence by patience sorting.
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

struct Split {
  std::int64_t i1;
  std::int64_t i2;
};

struct Range {
  std::int64_t off1, lim1, off2, lim2;
};

class Myers {
 public:
  Myers(const std::uint32_t* a, std::int64_t n, const std::uint32_t* b, std::int64_t m,
        std::vector<std::int64_t>& aToB, std::vector<std::int64_t>& bToA)
      : a_(a),
        b_(b),
        aToB_(aToB),
        bToA_(bToA),
        forward_(static_cast<std::size_t>(n + m + 3)),
        backward_(static_cast<std::size_t>(n + m + 3)) {
    kvdf_ = forward_.data() + m + 1;
    kvdb_ = backward_.data() + m + 1;
    maxCost_ = std::max(kMinCost, static_cast<std::int64_t>(std::sqrt(static_cast<double>(n + m))));
    ranges_.push_back({0, n, 0, m});
  }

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
    const std::int64_t dmin = r.off1 - r.lim2;
    const std::int64_t dmax = r.lim1 - r.off2;
    const std::int64_t fmid = r.off1 - r.off2;
    const std::int64_t bmid = r.lim1 - r.lim2;
    const bool odd = ((fmid - bmid) & 1) != 0;
    std::int64_t fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
    kvdf_[fmid] = r.off1;
    kvdb_[bmid] = r.lim1;
    for (std::int64_t cost = 1;; ++cost) {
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
        std::int64_t i1 = kvdf_[d - 1] >= kvdf_[d + 1] ? kvdf_[d - 1] + 1 : kvdf_[d + 1];
        std::int64_t i2 = i1 - d;
        while (i1 < r.lim1 && i2 < r.lim2 && a_[i1] == b_[i2]) ++i1, ++i2;
        kvdf_[d] = i1;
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
        std::int64_t i1 = kvdb_[d - 1] < kvdb_[d + 1] ? kvdb_[d - 1] : kvdb_[d + 1] - 1;
        std::int64_t i2 = i1 - d;
        while (i1 > r.off1 && i2 > r.off2 && a_[i1 - 1] == b_[i2 - 1]) --i1, --i2;
        kvdb_[d] = i1;
        if (!odd && fmin <= d && d <= fmax && i1 <= kvdf_[d]) return {i1, i2};
      }
      if (cost >= maxCost_) return furthest(r, fmin, fmax, bmin, bmax);
    }
  }

  Split furthest(const Range& r, std::int64_t fmin, std::int64_t fmax, std::int64_t bmin,
                 std::int64_t bmax) const {
    std::int64_t fbest = -1, fbest1 = -1;
    for (std::int64_t d = fmax; d >= fmin; d -= 2) {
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
    if ((r.lim1 + r.lim2) - bbest < fbest - (r.off1 + r.off2)) return {fbest1, fbest - fbest1};
    return {bbest1, bbest - bbest1};
  }

  const std::uint32_t* a_;
  const std::uint32_t* b_;
  std::vector<std::int64_t>& aToB_;
  std::vector<std::int64_t>& bToA_;
  std::vector<std::int64_t> forward_;
  std::vector<std::int64_t> backward_;
  std::int64_t* kvdf_;
  std::int64_t* kvdb_;
  std::int64_t maxCost_;
  std::vector<Range> ranges_;
};

// The elements of one side whose class the other side holds somewhere: only they can match.
void keepShared(std::span<const std::uint32_t> from, const std::vector<std::uint32_t>& otherCounts,
                std::vector<std::uint32_t>& kept, std::vector<std::int64_t>& positions) {
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (from[i] < otherCounts.size() && otherCounts[from[i]] > 0) {
      kept.push_back(from[i]);
      positions.push_back(static_cast<std::int64_t>(i));
    }
  }
}

}  // namespace

void matchSequences(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                    std::vector<std::int64_t>& aToB, std::vector<std::int64_t>& bToA) {
  aToB.assign(a.size(), -1);
  bToA.assign(b.size(), -1);
  std::uint32_t classes = 0;
  for (const std::uint32_t c : a) classes = std::max(classes, c + 1);
  for (const std::uint32_t c : b) classes = std::max(classes, c + 1);
  std::vector<std::uint32_t> countA(classes, 0), countB(classes, 0);
  for (const std::uint32_t c : a) ++countA[c];
  for (const std::uint32_t c : b) ++countB[c];
  std::vector<std::uint32_t> keptA, keptB;
  std::vector<std::int64_t> positionA, positionB;
  keepShared(a, countB, keptA, positionA);
  keepShared(b, countA, keptB, positionB);
  if (keptA.empty() || keptB.empty()) return;
  std::vector<std::int64_t> keptAToB(keptA.size(), -1), keptBToA(keptB.size(), -1);
  Myers(keptA.data(), static_cast<std::int64_t>(keptA.size()), keptB.data(),
        static_cast<std::int64_t>(keptB.size()), keptAToB, keptBToA)
      .run();
  for (std::size_t i = 0; i < keptA.size(); ++i) {
    if (keptAToB[i] < 0) continue;
    const std::int64_t ia = positionA[i];
    const std::int64_t ib = positionB[static_cast<std::size_t>(keptAToB[i])];
    aToB[static_cast<std::size_t>(ia)] = ib;
    bToA[static_cast<std::size_t>(ib)] = ia;
  }
}

void longestIncreasing(std::span<const std::int64_t> values, std::vector<bool>& kept) {
  kept.assign(values.size(), false);
  std::vector<std::size_t> tails;  // the position ending the best run of each length
  std::vector<std::int64_t> before(values.size(), -1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int64_t v = values[i];
    if (v < 0) continue;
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
  for (std::int64_t i = static_cast<std::int64_t>(tails.back()); i >= 0;
       i = before[static_cast<std::size_t>(i)]) {
    kept[static_cast<std::size_t>(i)] = true;
  }
}

}  // namespace pru::proptext

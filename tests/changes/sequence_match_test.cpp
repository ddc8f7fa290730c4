// matchSequences and longestIncreasing: valid matches, of the longest length where that is cheap,
// and a bounded cost where it is not.
#include "changes/sequence_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/random_trees.h"

namespace {

using changes_testing::Random;

// The length of a longest common subsequence, by the quadratic table.
std::size_t lcsLength(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::vector<std::vector<std::size_t>> t(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    }
  }
  return t[a.size()][b.size()];
}

// The matches pair equal elements, both ways alike, in increasing order; returns their number.
std::size_t checkedMatches(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                           const std::vector<std::int64_t>& aToB,
                           const std::vector<std::int64_t>& bToA) {
  std::size_t count = 0;
  std::int64_t last = -1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (aToB[i] < 0) continue;
    const auto j = static_cast<std::size_t>(aToB[i]);
    EXPECT_EQ(a[i], b[j]);
    EXPECT_EQ(bToA[j], static_cast<std::int64_t>(i));
    EXPECT_GT(aToB[i], last);
    last = aToB[i];
    ++count;
  }
  EXPECT_EQ(count, static_cast<std::size_t>(std::count_if(bToA.begin(), bToA.end(),
                                                          [](std::int64_t x) { return x >= 0; })));
  return count;
}

std::vector<std::uint32_t> randomSequence(Random& r, int length, int alphabet) {
  std::vector<std::uint32_t> s;
  for (int i = 0; i < length; ++i) s.push_back(static_cast<std::uint32_t>(r.below(alphabet)));
  return s;
}

TEST(SequenceMatch, FindsALongestCommonSubsequence) {
  for (int seed = 1; seed <= 400; ++seed) {
    Random r(seed);
    const auto a = randomSequence(r, r.below(40), 2 + r.below(6));
    const auto b = randomSequence(r, r.below(40), 2 + r.below(6));
    std::vector<std::int64_t> aToB, bToA;
    pru::proptext::matchSequences(a, b, aToB, bToA);
    EXPECT_EQ(checkedMatches(a, b, aToB, bToA), lcsLength(a, b)) << "seed " << seed;
  }
}

TEST(SequenceMatch, KeepsWhatStandsAroundSpreadChanges) {
  Random r(7);
  std::vector<std::uint32_t> a, b;
  for (std::uint32_t i = 0; i < 200000; ++i) a.push_back(i);
  b = a;
  for (int k = 0; k < 100; ++k) b[static_cast<std::size_t>(r.below(200000))] = 300000 + k;
  b.insert(b.begin() + 5000, 999999);
  b.erase(b.begin() + 150000);
  std::vector<std::int64_t> aToB, bToA;
  pru::proptext::matchSequences(a, b, aToB, bToA);
  EXPECT_GE(checkedMatches(a, b, aToB, bToA), 200000U - 102);
}

// Long runs of shuffled elements would cost a quadratic search; the bound cuts it short and the
// matches are still a common subsequence.
TEST(SequenceMatch, StaysBoundedOnCostlyInput) {
  Random r(11);
  const auto a = randomSequence(r, 60000, 4);
  const auto b = randomSequence(r, 60000, 4);
  std::vector<std::int64_t> aToB, bToA;
  pru::proptext::matchSequences(a, b, aToB, bToA);
  EXPECT_GT(checkedMatches(a, b, aToB, bToA), 30000U);
}

TEST(LongestIncreasing, KeepsALongestRunAndSkipsTheMissing) {
  const std::vector<std::int64_t> values = {3, -1, 0, 4, 1, 2, -1, 5};
  std::vector<bool> kept;
  pru::proptext::longestIncreasing(values, kept);
  EXPECT_EQ(kept, (std::vector<bool>{false, false, true, false, true, true, false, true}));
}

}  // namespace

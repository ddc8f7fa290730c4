// Common subsequences of two sequences: anchors of elements that stand once on each side, as
// patience matching takes them, then Myers' O(ND) difference algorithm between them over classes
// of equal elements; and a longest increasing subsequence for sequences of distinct elements.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pru::proptext {

// Matches the elements of a and b, given as class numbers (equal elements, equal numbers), along
// a common subsequence: aToB[i] is the position in b of a's element i, or -1; bToA likewise.
// The subsequence is a longest one unless that would cost too much (long runs of changes of
// elements that stand on both sides in other places), and then a long one.
void matchSequences(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                    std::vector<std::int64_t>& aToB, std::vector<std::int64_t>& bToA);

// Marks in kept the positions of a longest strictly increasing subsequence of values; negative
// values stand for no element and are never kept.
void longestIncreasing(std::span<const std::int64_t> values, std::vector<bool>& kept);

}  // namespace pru::proptext

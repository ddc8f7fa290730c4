// Pairs the members of two blocks by key: property lines by their path, nested blocks by name
// and class. A key that one side holds once is paired once; the members of a key that stands
// more than once (repeated paths, blocks of one name and class) are paired by what they hold,
// along a longest common subsequence, and as many left between two pairs on each side in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <pru/proptext/flat_tree.h>

namespace pru::proptext {

struct MemberKey {
  std::uint64_t hash;
  std::string_view name;       // a line's path, a block's name
  std::string_view className;  // a block's class; empty for a line
  std::size_t node;            // the line's or the block's node
  std::uint64_t content;       // the hash of the line's value, or of the whole block
};

class TreeKeys;

void appendLineKeys(pru::proptext::NodeRange<pru::proptext::LineRef> lines, const TreeKeys& keys,
                    std::vector<MemberKey>& out);
void appendBlockKeys(pru::proptext::NodeRange<pru::proptext::BlockRef> blocks, const TreeKeys& keys,
                     std::vector<MemberKey>& out);

struct MemberPairs {
  std::vector<std::int64_t> aToB;  // the partner in b of each member of a, or -1
  std::vector<std::int64_t> bToA;
  // Counted from 1 for the first member of its key on its side: a path that stands twice in a
  // block names its second line with 2.
  std::vector<std::uint32_t> occurrenceA;
  std::vector<std::uint32_t> occurrenceB;
};

// Pairs a and b; the table it uses is kept for the next call.
class MemberMatcher {
 public:
  void pair(std::span<const MemberKey> a, std::span<const MemberKey> b, MemberPairs& out);

 private:
  struct Entry {
    std::uint64_t hash;
    const MemberKey* key;  // null: the slot is free
    std::int64_t firstA;   // the first member of a with this key, or -1
    std::int64_t lastA;
    std::int64_t firstB;
    std::int64_t lastB;
    std::uint32_t countA;
    std::uint32_t countB;
  };
  Entry& find(const MemberKey& key);
  // The members of one repeated key on both sides, paired by content.
  void pairRun(const Entry& e, std::span<const MemberKey> a, std::span<const MemberKey> b,
               MemberPairs& out);

  std::vector<Entry> table_;
  std::vector<std::int64_t> chainA_;  // the next member of a with the same key, or -1
  std::vector<std::int64_t> chainB_;
  // Scratch for a run of a repeated key.
  std::vector<std::size_t> runA_, runB_;
  std::vector<std::uint32_t> classA_, classB_;
  std::vector<std::int64_t> runAToB_, runBToA_;
};

}  // namespace pru::proptext

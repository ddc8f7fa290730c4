// Pairs the members of two blocks by key: property lines by their path, nested blocks by name
// and class; the k-th member of a key on one side with the k-th of that key on the other.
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
};

void appendLineKeys(pru::proptext::NodeRange<pru::proptext::LineRef> lines,
                    std::vector<MemberKey>& out);
void appendBlockKeys(pru::proptext::NodeRange<pru::proptext::BlockRef> blocks,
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
    std::int64_t nextA;    // the first member of a with this key not yet paired, or -1
    std::int64_t lastA;
    std::uint32_t countA;
    std::uint32_t countB;
  };
  Entry& find(const MemberKey& key);

  std::vector<Entry> table_;
  std::vector<std::int64_t> chain_;  // the next member of a with the same key, or -1
};

}  // namespace pru::proptext

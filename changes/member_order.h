// The three-way merge of a block's members (its property lines, or its nested blocks): which
// members the result holds, which are conflicts, and in what order they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "changes/member_match.h"

namespace pru::proptext {

enum Side : std::uint8_t { kBase = 0, kOurs = 1, kTheirs = 2 };

enum class SlotKind : std::uint8_t {
  Merge,          // in all three: merged from b, o and t
  Ours,           // o: added by ours; or added alike on both sides (t too)
  Theirs,         // t: added by theirs
  BothAdded,      // o and t: added on both sides, not alike: a conflict
  OursChanged,    // b and o: changed by ours, removed by theirs: a conflict
  TheirsChanged,  // b and t: removed by ours, changed by theirs: a conflict
  OursPlace,      // b, o and t: moved to different places on both sides; ours' place
  TheirsPlace,    // the same member at theirs' place
};

struct Slot {
  SlotKind kind;
  bool sameBO = false;  // Merge: ours left it as the base has it
  bool sameBT = false;  // Merge: theirs did
  std::int64_t b = -1;  // positions in the member sequences, -1 where the member is not there
  std::int64_t o = -1;
  std::int64_t t = -1;
  std::uint32_t occurrence = 1;  // of its key on the side that names it (ours, else theirs)
};

// Whether members of two sides are written alike: positions in their member sequences.
class MemberSameness {
 public:
  virtual bool same(Side x, std::size_t i, Side y, std::size_t j) = 0;

 protected:
  ~MemberSameness() = default;
};

// The merged members in their order. A member removed on one side and left alone on the other
// is left out; a member that only moved is taken at the place its side moved it to. The order
// is ours', into which theirs' additions and moves go after the member that precedes them in
// theirs (at the start when none does).
void orderMembers(std::span<const MemberKey> base, std::span<const MemberKey> ours,
                  std::span<const MemberKey> theirs, MemberMatcher& matcher, MemberSameness& same,
                  std::vector<Slot>& out);

}  // namespace pru::proptext

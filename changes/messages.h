// The texts of the comparison and the merge: the reasons that a merge gives its conflicts.
#pragma once

namespace pru::proptext {

inline constexpr const char* kChangedOnBothSides = "changed on both sides";
inline constexpr const char* kAddedOnBothSides = "added on both sides";
inline constexpr const char* kChangedRemoved = "changed in ours, removed in theirs";
inline constexpr const char* kRemovedChanged = "removed in ours, changed in theirs";
inline constexpr const char* kMovedOnBothSides = "moved to different places on both sides";

}  // namespace pru::proptext

// The three-way merge of property texts on their trees, written as the writer writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/text_buffer.h>

namespace pru::proptext {

// A part that the two sides changed in ways that do not go together, named by its path (as a
// change is: Pru.Memo1.Color, Pru.Memo1.Lines.Strings[2]).
struct Conflict {
  std::string path;
  std::string reason;  // "changed on both sides", "added on both sides", ...
};

struct MergeOptions {
  bool diff3 = false;  // conflicts show the base's version too, after |||||||
  // The markers, as git's merge drivers are given them (%L, %X, %S, %Y).
  std::size_t markerSize = 7;
  std::string oursLabel = "ours";
  std::string baseLabel = "base";
  std::string theirsLabel = "theirs";
};

// One marker line of a conflict: `size` times c ('<', '|', '=' or '>'), then a blank and the
// label unless it is empty, then CR LF. The merge writes its markers with it.
std::string conflictMarker(char c, std::size_t size, std::string_view label);

struct MergeResult {
  pru::proptext::TextBuffer text;   // the merged text, with markers around each conflict
  std::vector<Conflict> conflicts;  // in the order of the text
};

// Merges what ours and theirs changed from base. Blocks, property lines and the items of lists
// and collections are matched as diffTrees matches them. A part that one side changed takes
// that side's version; one changed alike on both sides is taken once. Lists and collections
// that both sides changed merge item by item. Anything else that both sides changed is a
// conflict: the text then holds both versions of the whole property lines or the whole blocks
// concerned, between the markers "<<<<<<< ours", "=======" and ">>>>>>> theirs" (with
// "||||||| base" and the base's version before "=======" for diff3; sizes and labels as the
// options give them), at the level where they
// stand; everything else is merged. Without conflicts the text reads back. An empty base tree
// stands for no common text: the sides' blocks are merged as added on both sides.
MergeResult mergeTrees(const pru::proptext::PropertyTree& base,
                       const pru::proptext::PropertyTree& ours,
                       const pru::proptext::PropertyTree& theirs, const MergeOptions& options = {});

}  // namespace pru::proptext

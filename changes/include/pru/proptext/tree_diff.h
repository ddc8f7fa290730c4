// What changed between two property texts, as changes of properties and blocks, one a line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <pru/proptext/flat_tree.h>

namespace pru::proptext {

enum class ChangeKind { Changed, Added, Removed, Moved };

// One change, named by its path: the names of the blocks from the outermost down (an unnamed
// block by its class), then a property line's path, then [N] for the N-th item (from 0) of a
// list or collection. A second line or block of the same path in one block is PATH@2, a third
// PATH@3.
struct Change {
  ChangeKind kind;
  std::string path;
  std::string before;  // Changed, Removed: the old value on one line; for a block its class,
                       // for a changed header the old header
  std::string after;   // Changed, Added: the new one
};

// The changes that make old into now: blocks matched by their path of names and classes,
// property lines by path within their block, the items of lists and collections along a
// longest common subsequence. In the order of the new text, each removal where it stood.
// Texts that the writer writes alike have no changes. An empty tree stands for no text at
// all: the other tree's block is added or removed as a whole.
std::vector<Change> diffTrees(const pru::proptext::PropertyTree& old,
                              const pru::proptext::PropertyTree& now);

// The same changes in the same order, each handed to `each` as it is found, none kept: for a
// caller that prints them as they come.
using ChangeSink = std::function<void(Change&&)>;
void diffTrees(const pru::proptext::PropertyTree& old, const pru::proptext::PropertyTree& now,
               const ChangeSink& each);

// "PATH: OLD -> NEW", "+ PATH: NEW", "- PATH: OLD" or "~ PATH: moved", without a line end.
void appendChangeLine(std::string& out, const Change& change);

}  // namespace pru::proptext

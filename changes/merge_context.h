// What every step of a merge works with: the three trees with their hashes, the comparisons,
// the path of the part at hand and the conflicts found so far.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <pru/proptext/flat_tree.h>
#include "changes/member_match.h"
#include "changes/member_order.h"
#include "changes/messages.h"
#include "changes/tree_keys.h"
#include "changes/tree_path.h"

namespace pru::proptext {

// A conflict as the merge finds it: the path of the part, and one of the reasons in
// changes/messages.h. mergeTrees gives them as its Conflicts.
struct FoundConflict {
  std::string path;
  const char* reason;
};

// A node of one of the three trees.
struct Ref {
  Side side;
  std::size_t node;
};

struct MergeContext {
  MergeContext(const pru::proptext::PropertyTree& base, const pru::proptext::PropertyTree& ours,
               const pru::proptext::PropertyTree& theirs)
      : keys{TreeKeys(base), TreeKeys(ours), TreeKeys(theirs)} {}

  const pru::proptext::PropertyTree& tree(Side side) const { return keys[side].tree(); }
  void conflict(const char* reason) { conflicts.push_back(FoundConflict{path.str(), reason}); }

  std::array<TreeKeys, 3> keys;
  Sameness same;
  MemberMatcher matcher;
  TreePath path;
  std::vector<FoundConflict> conflicts;
};

// The same of members given by their keys, through the context's comparisons: values of lines
// or whole blocks.
class KeyedSameness final : public MemberSameness {
 public:
  KeyedSameness(MergeContext& context, const std::array<const std::vector<MemberKey>*, 3>& keys,
                bool blocks)
      : context_(context), keys_(keys), blocks_(blocks) {}
  bool same(Side x, std::size_t i, Side y, std::size_t j) override {
    const std::size_t a = (*keys_[x])[i].node;
    const std::size_t b = (*keys_[y])[j].node;
    return blocks_ ? context_.same.blocks(context_.keys[x], a, context_.keys[y], b)
                   : context_.same.values(context_.keys[x], a, context_.keys[y], b);
  }

 private:
  MergeContext& context_;
  std::array<const std::vector<MemberKey>*, 3> keys_;
  bool blocks_;
};

}  // namespace pru::proptext

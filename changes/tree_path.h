// The paths that name changes and conflicts: Pru.Memo1.Lines.Strings[2], Pru.Panel1.Left@2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <pru/proptext/flat_tree.h>

namespace pru::proptext {

// How a block stands in a path: by its name, or by its class when it has none.
inline std::string_view blockSegment(pru::proptext::BlockRef block) {
  return block.name().empty() ? block.className() : block.name();
}

// A path built up and taken back as a walk goes down and up a tree.
class TreePath {
 public:
  void set(std::string_view root) { path_.assign(root); }
  // Appends ".name", and "@N" for the N-th member of that name in its block (N > 1). Returns
  // the mark to pop back to.
  std::size_t push(std::string_view name, std::uint32_t occurrence);
  // Appends "[index]".
  std::size_t pushIndex(std::size_t index);
  void pop(std::size_t mark) { path_.resize(mark); }
  const std::string& str() const { return path_; }

 private:
  std::string path_;
};

}  // namespace pru::proptext

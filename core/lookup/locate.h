// Where a path leads in a flat tree, in more detail than find(): the property line of a block
// that holds the value, and the part of the path after that line's own; or the block that a
// path names. For editing, which rewrites whole lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <pru/proptext/flat_tree.h>

namespace pru::proptext {

struct Located {
  ValueRef value;
  LineRef line;        // the line of a block that holds the value (the value's own, or a list's)
  std::size_t suffix;  // where the path goes on after that line's path and "@N": "[1]", or empty
};

std::optional<Located> locate(BlockRef block, std::string_view path);
// The block that a path names, from block's own name: "Form1.Panel1", "Form1.TTimer@2".
std::optional<BlockRef> locateBlock(BlockRef block, std::string_view path);

}  // namespace pru::proptext

// Appends the parts of a path.
#include "changes/tree_path.h"

namespace pru::proptext {

// Both appends return the path's length from before they grew it, so popping a mark also drops
// everything appended later.
std::size_t TreePath::push(std::string_view name, std::uint32_t occurrence) {
  const std::size_t mark = path_.size();
  // An empty path gets no leading dot.
  if (!path_.empty()) path_ += '.';
  path_ += name;
  if (occurrence > 1) path_.append("@").append(std::to_string(occurrence));
  return mark;
}

std::size_t TreePath::pushIndex(std::size_t index) {
  const std::size_t mark = path_.size();
  // Index 0 is written too, as "[0]".
  path_.append("[").append(std::to_string(index)).append("]");
  return mark;
}

}  // namespace pru::proptext

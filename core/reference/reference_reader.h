// The reference reader: property text token by token into the same checked flat tree as the
// reader, with the same messages. Kept to check the reader against, not part of the library.
#pragma once

#include <string>
#include <string_view>

#include <pru/proptext/flat_tree.h>

namespace pru::proptext::reference {

// A reader that keeps its tree's arenas from one read to the next.
class TextReader {
 public:
  // Reads one whole object block. The tree views into text, which must outlive the use of
  // the tree; the tree stays valid until the next read. On a fault the tree is left empty.
  const PropertyTree& read(std::string_view text);

 private:
  PropertyTree tree_;
};

// Reads one whole object block into a tree of its own, which keeps the text.
PropertyTree readPropertyText(std::string&& text);
PropertyTree readPropertyText(std::string_view text);

// Checks one object block as the reader does, with the same messages, building nothing.
void checkPropertyText(std::string_view text);

}  // namespace pru::proptext::reference

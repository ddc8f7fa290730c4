// Reads property text into a checked flat tree, or raises EParserError / EConvertError.
#pragma once

#include <string>
#include <string_view>

#include "streaming/property_tree.h"
#include "streaming/text_token_index.h"

namespace streaming {

// A reader that keeps its tree's arenas from one read to the next, as a parser that is used
// again should.
class TextReader {
 public:
  // Reads one whole object block. The tree views into text, which must outlive the use of
  // the tree; the tree stays valid until the next read. On a fault the tree is left empty.
  const PropertyTree& read(std::string_view text);

 private:
  PropertyTree tree_;
  TokenIndex index_;
};

// Reads one whole object block into a tree of its own. Nothing is returned unless the whole
// block is well formed. The tree keeps the text: handed over by move, it is not copied.
PropertyTree readPropertyText(std::string&& text);
PropertyTree readPropertyText(std::string_view text);
PropertyTree readPropertyText(const char* text);

// Checks one object block as the reader does, with the same messages, building nothing.
void checkPropertyText(std::string_view text);

}  // namespace streaming

// Reads property text into a checked flat tree, or raises EParserError / EConvertError.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pru/proptext/flat_tree.h>

namespace pru::proptext {

class TokenIndex;

// Where text follows the root block's "end": the offset of its first byte that is not a
// blank, and the line (from 1) that byte stands on.
struct TextAfterRoot {
  std::size_t offset;
  std::size_t line;
};

// A reader that keeps its tree's arenas from one read to the next, as a parser that is used
// again should.
class TextReader {
 public:
  TextReader();
  ~TextReader();
  TextReader(TextReader&&) noexcept;
  TextReader& operator=(TextReader&&) noexcept;

  // Reads one whole object block. The tree views into text, which must outlive the use of
  // the tree; the tree stays valid until the next read. On a fault the tree is left empty.
  const PropertyTree& read(std::string_view text);
  // Checks one object block as checkPropertyText does, building nothing.
  void check(std::string_view text);
  // After a read or a check that succeeded, while its text lives: where text follows the root
  // block, as textAfterRoot() tells.
  std::optional<TextAfterRoot> textAfterRoot() const;

 private:
  PropertyTree tree_;
  std::unique_ptr<TokenIndex> index_;  // the first stage's buffers, kept between reads
  std::string_view text_;
  std::size_t rootEnd_ = 0;
};

// Reads one whole object block into a tree of its own. Nothing is returned unless the whole
// block is well formed. The tree keeps the text: handed over by move, it is not copied.
PropertyTree readPropertyText(std::string&& text);
PropertyTree readPropertyText(std::string_view text);
PropertyTree readPropertyText(const char* text);

// Checks one object block as the reader does, with the same messages, building nothing.
void checkPropertyText(std::string_view text);

// Checks text as checkPropertyText does, and tells where text follows its root block, or
// nothing when only blanks do. Reading ignores such text, as the program must; a tool that
// writes a file again, or shows what it holds, asks here so as to drop none of it.
std::optional<TextAfterRoot> textAfterRoot(std::string_view text);

}  // namespace pru::proptext

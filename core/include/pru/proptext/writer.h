// Writes a tree as property text: the writer's layout, CR LF after every line, 7-bit ASCII.
#pragma once

#include <string>
#include <string_view>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>
#include <pru/proptext/text_buffer.h>

namespace pru::proptext {

// Where a text written in pieces goes, each piece as soon as it is done.
class TextSink {
 public:
  virtual void write(std::string_view piece) = 0;

 protected:
  ~TextSink() = default;
};

std::string writePropertyText(const PropertyTree& tree);
// Appends to out, for callers that reuse one buffer: a buffer that already has the room
// grows no more. Should writing fail, out is left as it was.
void appendPropertyText(std::string& out, const PropertyTree& tree);
// The same into a buffer that grows without zeroing what it is about to hold.
void appendPropertyText(TextBuffer& out, const PropertyTree& tree);

// The same bytes, handed to the sink in pieces of about 64 KiB as they are written, so that
// no more than one piece is held. A tree nested too deep is refused before any piece goes.
void writePropertyText(const PropertyTree& tree, TextSink& sink);

// The same for a tree built by hand in the nested form.
std::string writePropertyText(const ObjectBlock& root);
void appendPropertyText(std::string& out, const ObjectBlock& root);

// Pieces of a text, for programs that put one text together from several trees: a block's
// header line, one property line, a whole block, and the end line of a block, each as the
// writer writes it at the given nesting level (0 for the outermost block). Appended after
// what out holds, which ends with a line break.
void appendBlockHeader(TextBuffer& out, BlockRef block, int level);
void appendPropertyLine(TextBuffer& out, LineRef line, int level);
void appendBlock(TextBuffer& out, BlockRef block, int level);
void appendBlockEnd(TextBuffer& out, int level);

}  // namespace pru::proptext

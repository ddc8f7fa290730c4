// The writer's text handed to a sink in pieces: the same bytes as written whole, in bounded
// pieces, and nothing at all for a tree that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "platform/exception.h"

namespace {

using pru::proptext::ObjectBlock;
using pru::proptext::Value;

class PieceSink final : public pru::proptext::TextSink {
 public:
  void write(std::string_view piece) override { pieces.emplace_back(piece); }
  std::string joined() const {
    std::string all;
    for (const std::string& piece : pieces) all += piece;
    return all;
  }
  std::vector<std::string> pieces;
};

ObjectBlock block(std::string name, std::vector<pru::proptext::PropertyLine> lines = {}) {
  ObjectBlock b;
  b.name = std::move(name);
  b.className = "TA";
  b.properties = std::move(lines);
  return b;
}

// Enough blocks for several pieces, each with a set whose members wrap where its line would
// pass what the reader reads: the wrapping must count the bytes of the line that went out in
// the piece before.
ObjectBlock manyBlocks() {
  ObjectBlock root = block("Root");
  pru::proptext::Set set;
  for (int m = 0; m < 500; ++m) set.members.push_back("member" + std::to_string(m));
  for (int i = 0; i < 400; ++i) {
    ObjectBlock child = block("Child" + std::to_string(i),
                              {{"Caption", pru::proptext::Text{std::u16string(70 + i % 90, u'c')}},
                               {"Options", set},
                               {"Tag", pru::proptext::Integer{i}}});
    root.children.push_back(std::move(child));
  }
  return root;
}

TEST(TextWriterSink, GetsTheSameBytesInBoundedPieces) {
  const pru::proptext::PropertyTree tree = pru::proptext::toTree(manyBlocks());
  PieceSink sink;
  pru::proptext::writePropertyText(tree, sink);
  EXPECT_EQ(sink.joined(), pru::proptext::writePropertyText(tree));
  ASSERT_GT(sink.pieces.size(), 3u);
  for (const std::string& piece : sink.pieces) EXPECT_LE(piece.size(), std::size_t{64} << 10);
}

// A set whose line began in the piece that went out before it: however the piece boundary
// falls before the set, its members wrap where they do in the whole text.
TEST(TextWriterSink, WrapsASetByTheWholeLineAcrossPieces) {
  pru::proptext::Set set;
  for (int m = 0; m < 500; ++m) set.members.push_back("member" + std::to_string(m));
  for (std::size_t pad = 0; pad < 60; ++pad) {
    std::vector<pru::proptext::PropertyLine> lines;
    for (int i = 0; i < 6000; ++i) lines.push_back({"Tag", pru::proptext::Integer{i}});
    lines.push_back({"P" + std::string(pad, 'x'), pru::proptext::Integer{1}});
    lines.push_back({"Options", set});
    const pru::proptext::PropertyTree tree = pru::proptext::toTree(block("A", std::move(lines)));
    PieceSink sink;
    pru::proptext::writePropertyText(tree, sink);
    ASSERT_EQ(sink.joined(), pru::proptext::writePropertyText(tree)) << pad;
  }
}

// A memo's many lines read from a text, each written again as it stands, on a line of its
// own: whatever room is left at the end of a piece, a line break and its indentation go into
// it and no further.
TEST(TextWriterSink, WritesEveryLineWithinItsPiece) {
  pru::proptext::List lines;
  for (int i = 0; i < 20000; ++i) {
    lines.items.push_back(
        Value(pru::proptext::Text{std::u16string(static_cast<std::size_t>(i % 23 + 1), u'x')}));
  }
  const std::string text =
      pru::proptext::writePropertyText(block("Memo1", {{"Lines.Strings", std::move(lines)}}));
  const pru::proptext::PropertyTree tree = pru::proptext::readPropertyText(std::string_view(text));
  PieceSink sink;
  pru::proptext::writePropertyText(tree, sink);
  EXPECT_EQ(sink.joined(), text);
}

TEST(TextWriterSink, GetsAnEmptyTreeAsNothing) {
  PieceSink sink;
  pru::proptext::writePropertyText(pru::proptext::PropertyTree(), sink);
  EXPECT_TRUE(sink.pieces.empty());
}

TEST(TextWriterSink, GetsNothingOfATreeNestedTooDeep) {
  Value v = pru::proptext::List{};
  for (int depth = 1; depth < pru::proptext::kMaxNesting; ++depth)
    v = pru::proptext::List{{std::move(v)}};
  // Lines enough before the deep one that a piece would have gone out by then.
  std::vector<pru::proptext::PropertyLine> lines;
  for (int i = 0; i < 5000; ++i)
    lines.push_back({"Line" + std::to_string(i), pru::proptext::Integer{i}});
  lines.push_back({"Deep", std::move(v)});
  PieceSink sink;
  EXPECT_THROW(
      pru::proptext::writePropertyText(pru::proptext::toTree(block("A", std::move(lines))), sink),
      platform::EWriteError);
  EXPECT_TRUE(sink.pieces.empty());
}

}  // namespace

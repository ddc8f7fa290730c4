// The flat tree: every kind kept whole, sizes beyond a node's fields, a reader used again.
#include <pru/proptext/flat_tree.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <pru/proptext/reader.h>
#include <pru/proptext/tree_builder.h>
#include <pru/proptext/writer.h>
#include "platform/exception.h"
#include "tests/support/tree_printer.h"

namespace {

using namespace pru::proptext;

// Checks the flat tree against the nested ObjectBlock form: toTree flattens a block, toBlock
// rebuilds it, and the two are compared with ==. everyKind supplies one sample block that goes
// round twice, once directly and once through the writer and the reader. The other tests build
// their own input for oversized names and values, for a reader used several times and for a text
// moved into the tree.
ObjectBlock everyKind() {
  CollectionItem item;
  item.properties = {{"Caption", Text{u"x\u20AC"}}, {"Width", Integer{40}}};
  ObjectBlock child{BlockKind::Inherited, "Child", "TChild", 7, {{"P", Nil{}}}, {}};
  ObjectBlock grandchild{BlockKind::Inline, "", "TLeaf", {}, {}, {}};
  child.children.push_back(grandchild);
  // The fractions 0.5, 0.25 and 45000.5 are exact in binary and short in decimal, so a trip
  // through text cannot change them. J is beyond 32 bits. Bin passes its length of 2 because its
  // first byte is NUL, where a plain C string would end.
  return ObjectBlock{BlockKind::Object,
                     "Root",
                     "TRoot",
                     {},
                     {{"I", Integer{-11}},
                      {"J", Int64{5000000000}},
                      {"F", Float{0.5}},
                      {"S", Single{0.25F}},
                      {"C", Currency{15000}},
                      {"D", DateTime{45000.5}},
                      {"T", Text{u"grabaci\u00F3n"}},
                      {"E", Text{}},
                      {"Id", Identifier{"Pru.Memo1"}},
                      {"B", Boolean{true}},
                      {"N", Null{}},
                      {"Set", Set{{"fsBold", "fsItalic"}}},
                      {"Empty", Set{}},
                      {"L", List{{Integer{1}, List{{Text{u"a"}}}, List{}}}},
                      {"Col", Collection{{item, CollectionItem{}}}},
                      {"Bin", Binary{std::string("\0\xFF", 2)}}},
                     {child, ObjectBlock{BlockKind::Object, "", "TEmpty", {}, {}, {}}}};
}

TEST(PropertyTree, HoldsWhatTheBuilderPutsIn) {
  const ObjectBlock block = everyKind();
  EXPECT_EQ(toBlock(toTree(block)), block);
}

TEST(PropertyTree, ReadsBackWhatItWrites) {
  const ObjectBlock block = everyKind();
  EXPECT_EQ(toBlock(readPropertyText(writePropertyText(block))), block);
}

// A name of 255 characters or more, and a value of 2^24 bytes or more, do not fit a node's
// size fields and are kept beside the nodes.
TEST(PropertyTree, KeepsSizesBeyondTheNodesFields) {
  const std::string longName(300, 'n');
  const std::string name255(255, 'm');
  const std::string bytes((std::size_t{1} << 24) + 3, '\x5A');
  ObjectBlock block{BlockKind::Object, longName, name255, {}, {}, {}};
  // The short line After follows the huge value on purpose: it is found only if stepping over the
  // value uses the size kept beside the nodes.
  block.properties = {{name255, Binary{bytes}}, {"After", Identifier{longName}}};
  const PropertyTree tree = toTree(block);
  EXPECT_EQ(tree.root().name(), longName);
  EXPECT_EQ(tree.root().className(), name255);
  const auto lines = tree.root().properties();
  auto line = lines.begin();
  EXPECT_EQ((*line).path(), name255);
  EXPECT_EQ((*line).value().binary().size(), bytes.size());
  ++line;
  EXPECT_EQ((*line).value().identifier(), longName);
}

TEST(PropertyTree, AReaderUsedAgainHoldsOnlyItsLastTree) {
  // The first text holds a quoted text and a binary value, the second only a set, so anything left
  // from the first read would spoil the comparison with the expected block.
  TextReader reader;
  const std::string first = "object A: TA\n  P = 'one'\n  Q = {0102}\nend";
  const std::string second = "object B: TB\n  R = [x]\nend";
  EXPECT_EQ(toBlock(reader.read(first)).name, "A");
  const ObjectBlock read = toBlock(reader.read(second));
  EXPECT_EQ(read, (ObjectBlock{BlockKind::Object, "B", "TB", {}, {{"R", Set{{"x"}}}}, {}}));
  // A failed read leaves nothing behind.
  EXPECT_THROW(reader.read("object C: TC\n  S =\nend"), platform::EParserError);
  EXPECT_EQ(toBlock(reader.read(second)), read);
}

TEST(PropertyTree, KeepsTheTextItWasHandedByMove) {
  // At 45 characters the text outgrows the usual internal buffer of std::string. A shorter one
  // would have its characters copied even by a move, and the pointer comparison would fail.
  std::string text = "object A: TA\n  P = 'abc' + #13#10\n  Q = x\nend";
  const char* bytes = text.data();
  PropertyTree tree = readPropertyText(std::move(text));
  EXPECT_EQ(tree.source().data(), bytes);  // not copied
  // The value is decoded only after the tree has moved once more, so it must not depend on the
  // address of the old tree object.
  const PropertyTree moved = std::move(tree);
  const auto line = *moved.root().properties().begin();
  EXPECT_EQ(line.value().text(), u"abc\r\n");
}

}  // namespace

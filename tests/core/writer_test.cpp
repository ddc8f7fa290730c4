// The text writer: layout, every value kind, long texts and data, nesting, the locale.
#include <pru/proptext/writer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <string>
#include <utility>

#include <pru/proptext/reader.h>
#include "platform/exception.h"

namespace {

using pru::proptext::ObjectBlock;
using pru::proptext::PropertyLine;
using pru::proptext::Value;

// Kind and position keep the defaults of ObjectBlock, so a test that needs another header sets
// them on the result. An empty name is allowed and gives a header with the class name alone, such
// as "object TX".
ObjectBlock block(std::string name, std::string className, std::vector<PropertyLine> lines = {}) {
  ObjectBlock b;
  b.name = std::move(name);
  b.className = std::move(className);
  b.properties = std::move(lines);
  return b;
}

// The text of a block A: TA holding the one line "P = <value>".
std::string written(Value value) {
  return pru::proptext::writePropertyText(block("A", "TA", {{"P", std::move(value)}}));
}

// The value goes in as it stands, so an expected value that runs over several lines brings its own
// CR LF and indentation. The property stands at two blanks, which puts the lines that continue it
// at four.
std::string withValue(const std::string& value) {
  return "object A: TA\r\n  P = " + value + "\r\nend\r\n";
}

std::string readFile(const std::string& path) {
  // Binary mode keeps the CR LF pairs on platforms whose text mode would turn them into LF. A file
  // that cannot be opened yields an empty string, so the comparison fails on the text and no error
  // is raised here.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The second text holds U+00F3, which is 243 in decimal: it splits the quoted run, and kMemoText
// expects 'grabaci'#243'n/lectura'. The two must be changed together, and the example file with
// them.
ObjectBlock memoBlock() {
  return block(
      "Memo1", "TMemo",
      {{"Left", pru::proptext::Integer{8}},
       {"Top", pru::proptext::Integer{8}},
       {"Width", pru::proptext::Integer{137}},
       {"Height", pru::proptext::Integer{177}},
       {"Lines.Strings", pru::proptext::List{{pru::proptext::Text{u"Prueba de "},
                                              pru::proptext::Text{u"grabaci\u00F3n/lectura"},
                                              pru::proptext::Text{u"de componentes"}}}},
       {"TabOrder", pru::proptext::Integer{3}}});
}

const char kMemoText[] =
    "object Memo1: TMemo\r\n"
    "  Left = 8\r\n"
    "  Top = 8\r\n"
    "  Width = 137\r\n"
    "  Height = 177\r\n"
    "  Lines.Strings = (\r\n"
    "    'Prueba de '\r\n"
    "    'grabaci'#243'n/lectura'\r\n"
    "    'de componentes')\r\n"
    "  TabOrder = 3\r\n"
    "end\r\n";

TEST(TextWriter, WritesTheMemoAtStartUp) {
  EXPECT_EQ(pru::proptext::writePropertyText(memoBlock()), kMemoText);
}

TEST(TextWriter, TheMemoExampleFileIsWhatTheWriterWrites) {
  // PRU_EXAMPLES has to be a string literal defined by the build, since it is joined to the file
  // name at compile time.
  EXPECT_EQ(readFile(PRU_EXAMPLES "/memo.txt"), kMemoText);
}

TEST(TextWriter, AppendsAfterWhatTheBufferHolds) {
  std::string out = "prefix\r\n";
  pru::proptext::appendPropertyText(out, memoBlock());
  EXPECT_EQ(out, std::string("prefix\r\n") + kMemoText);
}

// The position is optional, so it is its presence that brings out the brackets and not its value:
// the last case holds 0 and still writes " [0]", while an empty one writes nothing after the class
// name.
TEST(TextWriter, WritesEachFormOfHeader) {
  struct Case {
    pru::proptext::BlockKind kind;
    const char* name;
    std::optional<std::int64_t> position;
    const char* text;
  };
  const Case cases[] = {
      {pru::proptext::BlockKind::Object, "Memo1", {}, "object Memo1: TX\r\nend\r\n"},
      {pru::proptext::BlockKind::Object, "", {}, "object TX\r\nend\r\n"},
      {pru::proptext::BlockKind::Inherited, "Form1", {}, "inherited Form1: TX\r\nend\r\n"},
      {pru::proptext::BlockKind::Inline, "Frame1", 2, "inline Frame1: TX [2]\r\nend\r\n"},
      {pru::proptext::BlockKind::Object, "", 0, "object TX [0]\r\nend\r\n"},
  };
  for (const Case& c : cases) {
    ObjectBlock b = block(c.name, "TX");
    b.kind = c.kind;
    b.position = c.position;
    EXPECT_EQ(pru::proptext::writePropertyText(b), c.text);
  }
}

// Blocks are put together from the inside out, because a child is moved into its parent: inner has
// to be in middle before middle goes into root. Each level adds two blanks, so Tag, three blocks
// deep, stands at six.
TEST(TextWriter, IndentsNestedBlocksAfterTheProperties) {
  ObjectBlock inner = block("Inner", "TInner", {{"Tag", pru::proptext::Integer{1}}});
  ObjectBlock middle = block("Middle", "TMiddle", {{"Caption", pru::proptext::Text{u"m"}}});
  middle.children.push_back(std::move(inner));
  ObjectBlock root = block("Pru", "TPru", {{"Left", pru::proptext::Integer{362}}});
  root.children.push_back(std::move(middle));
  root.children.push_back(block("Button1", "TButton"));
  EXPECT_EQ(pru::proptext::writePropertyText(root),
            "object Pru: TPru\r\n"
            "  Left = 362\r\n"
            "  object Middle: TMiddle\r\n"
            "    Caption = 'm'\r\n"
            "    object Inner: TInner\r\n"
            "      Tag = 1\r\n"
            "    end\r\n"
            "  end\r\n"
            "  object Button1: TButton\r\n"
            "  end\r\n"
            "end\r\n");
}

struct ValueCase {
  Value value;
  const char* text;
};

TEST(TextWriter, WritesEachValueKindOnThePropertyLine) {
  // The integers sit where the number of digits changes (9 and 10, 99 and 100, 9999 and 10000),
  // with zeros inside 909, and at the lowest values, whose magnitude does not fit their own signed
  // type. 0.1f is written with the 15 significant digits of its exact value, not as 0.1. A
  // Currency holds ten-thousandths and is written as that count, 15000 for 1.5. The binary case
  // passes its length because its first byte is a NUL, which would end a plain literal.
  const ValueCase cases[] = {
      {pru::proptext::Integer{0}, "0"},
      {pru::proptext::Integer{9}, "9"},
      {pru::proptext::Integer{10}, "10"},
      {pru::proptext::Integer{99}, "99"},
      {pru::proptext::Integer{100}, "100"},
      {pru::proptext::Integer{909}, "909"},
      {pru::proptext::Integer{1000}, "1000"},
      {pru::proptext::Integer{9999}, "9999"},
      {pru::proptext::Integer{10000}, "10000"},
      {pru::proptext::Integer{-11}, "-11"},
      {pru::proptext::Integer{std::numeric_limits<std::int32_t>::min()}, "-2147483648"},
      {pru::proptext::Int64{4294967296}, "4294967296"},
      {pru::proptext::Int64{std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {pru::proptext::Float{0.5}, "0.5"},
      {pru::proptext::Float{1e-5}, "1E-5"},
      {pru::proptext::Float{-std::numeric_limits<double>::infinity()}, "-INF"},
      {pru::proptext::Single{0.1f}, "0.100000001490116s"},
      {pru::proptext::Single{1.5f}, "1.5s"},
      {pru::proptext::Currency{15000}, "15000c"},
      {pru::proptext::Currency{-1}, "-1c"},
      {pru::proptext::Currency{0}, "0c"},
      {pru::proptext::DateTime{45000.25}, "45000.25d"},
      {pru::proptext::Identifier{"clBtnFace"}, "clBtnFace"},
      {pru::proptext::Identifier{"Pru.Memo1"}, "Pru.Memo1"},
      {pru::proptext::Boolean{true}, "True"},
      {pru::proptext::Boolean{false}, "False"},
      {pru::proptext::Nil{}, "nil"},
      {pru::proptext::Null{}, "Null"},
      {pru::proptext::Set{}, "[]"},
      {pru::proptext::Set{{"fsBold"}}, "[fsBold]"},
      {pru::proptext::Set{{"akLeft", "akTop", "5"}}, "[akLeft, akTop, 5]"},
      {pru::proptext::List{}, "()"},
      {pru::proptext::Collection{}, "<>"},
      {pru::proptext::Binary{}, "{}"},
      {pru::proptext::Binary{std::string("\x00\xAB\xff\x10", 4)}, "{00ABFF10}"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(written(c.value), withValue(c.text));
}

// Names, paths and class names of every length up to beyond a block of 32 bytes, at every
// indentation up to beyond a row of 32 blanks, written again as they stand from the text read
// and from a tree built in memory, whose last names end its name arena.
TEST(TextWriter, WritesNamesOfEveryLengthAtEveryIndentation) {
  std::string text;
  std::string ends;
  // 18 levels take the object lines from 0 to 34 blanks and the property lines from 2 to 36, so
  // both pass 32. Fewer than 17 levels would leave the property lines short of that.
  const int levels = 18;
  for (int level = 0; level < levels; ++level) {
    const std::string indent(2 * static_cast<std::size_t>(level), ' ');
    const std::string name(static_cast<std::size_t>(level) * 2 + 1, 'N');
    // The object name grows from 1 to 35 characters while the class name shrinks from 41 to 24, so
    // the two lengths meet the indentation in different combinations.
    text += indent + "object " + name + ": T" +
            std::string(static_cast<std::size_t>(40 - level), 'c') + "\r\n";
    for (std::size_t n = 1; n <= 40; n += 3) {
      text += indent + "  " + std::string(n, 'p') + " = " + std::to_string(n * 37) + "\r\n";
    }
    // The new "end" goes in front of those gathered so far, since the innermost block closes
    // first.
    ends = indent + "end\r\n" + ends;
  }
  text += ends;
  EXPECT_EQ(
      pru::proptext::writePropertyText(pru::proptext::readPropertyText(std::string_view(text))),
      text);
  // The same text by way of an ObjectBlock: toBlock copies the tree out into a block, and the
  // writer then starts from that instead of the tree that was read.
  EXPECT_EQ(pru::proptext::writePropertyText(
                pru::proptext::toBlock(pru::proptext::readPropertyText(std::string_view(text)))),
            text);
}

// A quote is written as #39 and is not doubled inside the quotes, so "it's" becomes three parts:
// 'it', #39 and 's'. Runs and codes follow one another without a blank or a plus sign. U+1F600 is
// the pair D83D DE00, hence #55357#56832. The NUL is built with a length because a literal would
// end at it.
TEST(TextWriter, WritesTextsAsRunsAndCodes) {
  struct Case {
    std::u16string chars;
    const char* text;
  };
  const Case cases[] = {
      {u"", "''"},
      {u"Pru", "'Pru'"},
      {u"Prueba de ", "'Prueba de '"},
      {u"it's", "'it'#39's'"},
      {u"''", "#39#39"},
      {u"\u20AC", "#8364"},
      {u"5 \u20AC", "'5 '#8364"},
      {u"a\tb", "'a'#9'b'"},
      {u"\r\n", "#13#10"},
      {std::u16string(1, u'\0'), "#0"},
      {u" ~\u007F", "' ~\x7F'"},  // DEL is 7-bit and stays inside the quotes
      {u"\u0080\u00FF", "#128#255"},
      {u"\U0001F600", "#55357#56832"},  // each UTF-16 unit is a character of its own
  };
  for (const Case& c : cases) EXPECT_EQ(written(pru::proptext::Text{c.chars}), withValue(c.text));
}

// 64 characters still stay on the property line. From 65 on, the text leaves that line altogether:
// nothing follows the "=" and its blank, and each piece of up to 64 stands on its own line at four
// blanks, with " +" after all but the last. 130 characters thus give 64, 64 and 2. What counts is
// characters, not bytes written: 64 tabs fill a line with 128 bytes.
TEST(TextWriter, BreaksTextsAfterSixtyFourCharacters) {
  const std::string a64(64, 'a');
  struct Case {
    std::u16string chars;
    std::string text;
  };
  const Case cases[] = {
      {std::u16string(64, u'a'), "'" + a64 + "'"},
      {std::u16string(65, u'a'), "\r\n    '" + a64 + "' +\r\n    'a'"},
      {std::u16string(130, u'a'), "\r\n    '" + a64 + "' +\r\n    '" + a64 + "' +\r\n    'aa'"},
      // A code counts as one character and may end a line.
      {std::u16string(63, u'a') + u"\u00E9b",
       "\r\n    '" + std::string(63, 'a') + "'#233 +\r\n    'b'"},
      {std::u16string(64, u'a') + u"'", "\r\n    '" + a64 + "' +\r\n    #39"},
      {std::u16string(65, u'\t'),
       [] {
         std::string codes;
         for (int i = 0; i < 64; ++i) codes += "#9";
         return "\r\n    " + codes + " +\r\n    #9";
       }()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(pru::proptext::Text{c.chars}), withValue(c.text));
  }
}

TEST(TextWriter, PutsALongListItemOnALineOfItsOwn) {
  // An item too long for one line starts with a line break of its own, as it does after "P = ". In
  // a list this leaves a line holding just the four blanks of the item, and the pieces follow one
  // level deeper at six. The short items around it are not affected.
  const pru::proptext::List lines{{pru::proptext::Text{u"short"},
                                   pru::proptext::Text{std::u16string(65, u'x')},
                                   pru::proptext::Text{u"last"}}};
  EXPECT_EQ(written(lines), withValue("(\r\n"
                                      "    'short'\r\n"
                                      "    \r\n"
                                      "      '" +
                                      std::string(64, 'x') +
                                      "' +\r\n"
                                      "      'x'\r\n"
                                      "    'last')"));
}

TEST(TextWriter, WritesBinaryDataThirtyTwoBytesToALine) {
  // Bytes E0 to FF and 00: high bytes, hexadecimal letters, a zero.
  std::string bytes;
  // The mask brings the 33rd value, 0x100, back to 00. The three lengths stand around the limit:
  // 31 bytes stay within the braces on the property line, 32 already move to a line of their own,
  // and 33 leave one byte for a second line.
  for (int i = 0; i < 33; ++i) bytes += static_cast<char>((0xE0 + i) & 0xFF);
  const std::string hex =
      "E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF"
      "00";
  EXPECT_EQ(written(pru::proptext::Binary{bytes.substr(0, 31)}),
            withValue("{" + hex.substr(0, 62) + "}"));
  EXPECT_EQ(written(pru::proptext::Binary{bytes.substr(0, 32)}),
            withValue("{\r\n    " + hex.substr(0, 64) + "}"));
  EXPECT_EQ(written(pru::proptext::Binary{bytes}),
            withValue("{\r\n    " + hex.substr(0, 64) + "\r\n    " + hex.substr(64) + "}"));
}

// 372 members: 371 of nine characters and a last one of lastLength, so that the set's line
// "  P = [...]" is 4089 + lastLength bytes long before its CR LF.
pru::proptext::Set longSet(std::size_t lastLength) {
  // The sum is 7 bytes for "  P = [", 371 × 9 = 3339 for the members, 371 × 2 = 742 for the
  // separators and 1 for the closing bracket: 4089, and then the last member.
  pru::proptext::Set set;
  for (int i = 0; i < 371; ++i) {
    const std::string number = std::to_string(100000000 + i);
    // Adding to 100000000 and dropping the leading 1 pads the number with zeros to eight digits,
    // so "e00000000" to "e00000370" all have nine characters. Without the padding the length
    // worked out above would not hold.
    set.members.push_back("e" + number.substr(1));
  }
  set.members.push_back(std::string(lastLength, 'z'));
  return set;
}

// Joins the members from `from` up to but not including `to`, without checking the range; equal
// bounds give an empty string.
std::string joined(const std::vector<std::string>& members, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i > from ? ", " : "") + members[i];
  return out;
}

// The most bytes that a line of the text holds before its LF.
std::size_t longestLine(const std::string& text) {
  std::size_t longest = 0;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without an LF is measured up to the end of the text: find then gives npos, which
    // min brings down to the size, and the next start lies past the end and stops the loop.
    const std::size_t lf = std::min(text.find('\n', start), text.size());
    longest = std::max(longest, lf - start);
    start = lf + 1;
  }
  return longest;
}

// The reader takes a line of 4094 bytes before its LF (its CR among them) wherever a line of
// the writer's begins; a set whose line would be longer goes on to the next line after a
// comma, one level deeper, so that what the writer writes reads back.
TEST(TextWriter, KeepsASetOnItsLineUpToTheLongestLineThatTheReaderTakes) {
  const struct {
    std::size_t oneLine;  // the set's line without its CR LF
    bool continued;
  } cases[] = {{4092, false}, {4093, false}, {4094, true}, {4095, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oneLine);
    // The lengths asked for become last members of 3 to 6 characters. With the CR, a line of 4093
    // bytes makes exactly 4094 and fits, while 4094 makes 4095 and has to be continued.
    const pru::proptext::Set set = longSet(c.oneLine - 4089);
    const std::string text = written(set);
    const std::string last = set.members.back();
    // When continued, the break falls before the last member alone: the first line keeps 371
    // members and the comma, and the blank that would follow that comma gives way to CR LF and
    // four blanks.
    EXPECT_EQ(text, c.continued
                        ? withValue("[" + joined(set.members, 0, 371) + ",\r\n    " + last + "]")
                        : withValue("[" + joined(set.members, 0, 372) + "]"));
    EXPECT_EQ(pru::proptext::toBlock(pru::proptext::readPropertyText(text)),
              block("A", "TA", {{"P", set}}));
  }

  // As the last item of nested lists, the closing parentheses stay on the set's line too.
  const pru::proptext::List nested{{pru::proptext::List{{longSet(3)}}}};
  const std::string nestedText = written(nested);
  EXPECT_NE(nestedText.find(",\r\n        zzz]))\r\n"), std::string::npos);
  EXPECT_EQ(pru::proptext::toBlock(pru::proptext::readPropertyText(nestedText)),
            block("A", "TA", {{"P", nested}}));
}

// Around the limit, at each length and inside lists, every line that the writer writes fits
// the reader, and the text reads back as the tree it was written from.
TEST(TextWriter, EveryLineOfALongSetReadsBack) {
  // The lengths 1 to 12 cross the limit at each depth, though not at the same place. The last one
  // that stays on the line is 4 on the property line, 5 in one list, which has two blanks less
  // before the set and one parenthesis after it, and 2 in two lists.
  for (std::size_t lastLength = 1; lastLength <= 12; ++lastLength) {
    Value value = longSet(lastLength);
    for (int depth = 0; depth < 3; ++depth) {
      SCOPED_TRACE("last member " + std::to_string(lastLength) + ", lists " +
                   std::to_string(depth));
      const std::string text = written(value);
      EXPECT_LE(longestLine(text), 4094u);
      EXPECT_EQ(pru::proptext::toBlock(pru::proptext::readPropertyText(text)),
                block("A", "TA", {{"P", value}}));
      // Puts one more list around the value for the next depth. written() took a copy, so the
      // value is still whole here.
      Value inner = std::move(value);
      value = pru::proptext::List{{std::move(inner)}};
    }
  }
}

TEST(TextWriter, WritesListsItemByItem) {
  std::string hex;
  for (int i = 0; i < 32; ++i) hex += "01";
  // The closing parentheses follow the last item on its line, so they pile up there: the empty
  // list "()" and the end of the list around it read "())". The 32 bytes of data open their brace
  // on the item's line and continue one level deeper, as they would after a property name.
  const pru::proptext::List nested{
      {pru::proptext::Integer{1},
       pru::proptext::List{{pru::proptext::Identifier{"a"}, pru::proptext::List{}}},
       pru::proptext::Binary{std::string(32, '\x01')}}};
  EXPECT_EQ(written(nested), withValue("(\r\n"
                                       "    1\r\n"
                                       "    (\r\n"
                                       "      a\r\n"
                                       "      ())\r\n"
                                       "    {\r\n"
                                       "      " +
                                       hex + "})"));
}

TEST(TextWriter, WritesCollectionItemsWithoutIndex) {
  pru::proptext::CollectionItem first;
  first.properties = {{"Caption", pru::proptext::Text{u"A"}},
                      {"Width", pru::proptext::Integer{10}},
                      {"Tags", pru::proptext::List{{pru::proptext::Integer{1}}}}};
  // The second item has no properties and still gets its "item" and "end" lines. The closing ">"
  // stands right after the last "end", as a list's parenthesis does after its last item.
  const pru::proptext::Collection columns{{first, pru::proptext::CollectionItem{}}};
  ObjectBlock child = block("Grid1", "TGrid", {{"Columns", columns}});
  ObjectBlock root = block("Pru", "TPru");
  root.children.push_back(std::move(child));
  EXPECT_EQ(pru::proptext::writePropertyText(root),
            "object Pru: TPru\r\n"
            "  object Grid1: TGrid\r\n"
            "    Columns = <\r\n"
            "      item\r\n"
            "        Caption = 'A'\r\n"
            "        Width = 10\r\n"
            "        Tags = (\r\n"
            "          1)\r\n"
            "      end\r\n"
            "      item\r\n"
            "      end>\r\n"
            "  end\r\n"
            "end\r\n");
}

TEST(TextWriter, WritesOnlySevenBitAsciiWithCrLfAfterEveryLine) {
  std::u16string every;
  // The counter is wider than the character on purpose: a char16_t could never reach 0x10000, and
  // the loop would not end. The steps also land on surrogates without their partner, which the
  // writer has to put out as codes like the rest.
  for (char32_t c = 0; c < 0x10000; c += 7) every += static_cast<char16_t>(c);
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  ObjectBlock root = block("A", "TA",
                           {{"Text", pru::proptext::Text{every}},
                            {"Data", pru::proptext::Binary{bytes}},
                            {"Items", pru::proptext::List{{pru::proptext::Text{every}}}}});
  const std::string text = pru::proptext::writePropertyText(root);
  for (std::size_t i = 0; i < text.size(); ++i) {
    ASSERT_LT(static_cast<unsigned char>(text[i]), 128) << "at " << i;
    if (text[i] == '\n') {
      ASSERT_EQ(text[i - 1], '\r') << "at " << i;
    }
    if (text[i] == '\r') {
      // A CR as the very last byte fails here as well, since indexing a std::string at its size
      // yields a NUL.
      ASSERT_EQ(text[i + 1], '\n') << "at " << i;
    }
  }
  EXPECT_TRUE(text.ends_with("\r\nend\r\n"));
}

TEST(TextWriter, WhatItWritesReadsBackAsTheSameTree) {
  // Mostly codes, so that the text outgrows the writer's first estimate of its length.
  std::u16string every;
  // Steps of 3 take in the quote, 39, and end exactly on 0xFFFF. The codes above 9999 take six
  // bytes for one character.
  for (char32_t c = 0; c < 0x10000; c += 3) every += static_cast<char16_t>(c);
  std::string bytes;
  // The cast keeps the low eight bits, and as 7 and 256 share no factor, the first 256 bytes
  // already hold every byte value. 1000 bytes fill 31 lines and leave 8 bytes for another.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
  pru::proptext::CollectionItem item;
  item.properties = {{"Hint", pru::proptext::Text{std::u16string(200, u'w')}}};
  ObjectBlock root = block(
      "A", "TA",
      {{"Every", pru::proptext::Text{every}},
       {"Quotes", pru::proptext::Text{std::u16string(65, u'\'')}},
       {"Empty", pru::proptext::Text{}},
       {"Data", pru::proptext::Binary{bytes}},
       {"Items",
        pru::proptext::List{{pru::proptext::Text{every}, pru::proptext::Integer{-5},
                             pru::proptext::Int64{std::int64_t{1} << 40}, pru::proptext::List{}}}},
       {"Ratio", pru::proptext::Float{0.1}},
       {"Scale", pru::proptext::Single{0.1f}},
       {"Amount", pru::proptext::Currency{15000}},
       {"When", pru::proptext::DateTime{45000.5}},
       {"Style", pru::proptext::Set{{"fsBold", "fsItalic"}}},
       {"Action", pru::proptext::Nil{}},
       {"Value", pru::proptext::Null{}},
       {"Visible", pru::proptext::Boolean{true}},
       {"Columns", pru::proptext::Collection{{item, pru::proptext::CollectionItem{}}}}});
  ObjectBlock child = block("Frame1", "TFrame", {{"Tag", pru::proptext::Integer{1}}});
  child.kind = pru::proptext::BlockKind::Inline;
  child.position = 3;
  root.children.push_back(std::move(child));

  std::string out = "prefix";
  pru::proptext::appendPropertyText(out, root);
  ASSERT_TRUE(out.starts_with("prefix"));
  // The six bytes skipped are the prefix. The comparison covers the kinds too, so a Single that
  // came back as a Float, or an Int64 as an Integer, would fail; 1 shifted by 40 is there because
  // it does not fit 32 bits.
  EXPECT_EQ(
      pru::proptext::toBlock(pru::proptext::readPropertyText(std::string_view(out).substr(6))),
      root);
}

// Nests `depth` levels in all, counting the root block as the first.
ObjectBlock nestedBlocks(int depth) {
  // Built from the innermost block outwards, so no step has to look for the place to add to. A
  // depth of 1 gives the root alone.
  ObjectBlock b = block("", "TX");
  for (int level = 1; level < depth; ++level) {
    ObjectBlock parent = block("", "TX");
    parent.children.push_back(std::move(b));
    b = std::move(parent);
  }
  return b;
}

ObjectBlock nestedLists(int depth) {
  Value v = pru::proptext::List{};
  // The root block is level 1 and the innermost list the last level, so the loop starts at 2: a
  // depth of 4 makes two rounds and gives three lists in one block.
  for (int level = 2; level < depth; ++level) v = pru::proptext::List{{std::move(v)}};
  return block("", "TX", {{"P", std::move(v)}});
}

ObjectBlock nestedCollections(int depth) {
  Value v = pru::proptext::Collection{};
  // Counted like the lists: a collection is one level and its item adds none, which the tests
  // below rely on when they take this tree right up to the limit and one past it.
  for (int level = 2; level < depth; ++level) {
    pru::proptext::CollectionItem item;
    item.properties.push_back({"P", std::move(v)});
    v = pru::proptext::Collection{{std::move(item)}};
  }
  return block("", "TX", {{"P", std::move(v)}});
}

// A block holding a list holding a collection whose item holds a list, and so on.
ObjectBlock nestedMixed(int depth) {
  // The three levels left are the list P, the collection in it and the list Q in its item. The
  // depth therefore has to be at least 4 for there to be a root block with the right count.
  ObjectBlock root = nestedBlocks(depth - 3);
  ObjectBlock* innermost = &root;
  while (!innermost->children.empty()) innermost = &innermost->children.front();
  pru::proptext::CollectionItem item;
  item.properties.push_back({"Q", pru::proptext::List{}});
  innermost->properties.push_back({"P", pru::proptext::List{{pru::proptext::Collection{{item}}}}});
  return root;
}

TEST(TextWriter, WritesTreesAsDeepAsTheLimit) {
  // The four builders have the same signature, so the braces give a list of function pointers and
  // each shape is tried at the same depth.
  for (auto make : {nestedBlocks, nestedLists, nestedCollections, nestedMixed}) {
    const std::string text = pru::proptext::writePropertyText(make(pru::proptext::kMaxNesting));
    EXPECT_TRUE(text.ends_with("end\r\n"));
  }
  // The deepest list stands at level 256 and its line indented by 2 × 255 blanks.
  const std::string text =
      pru::proptext::writePropertyText(nestedLists(pru::proptext::kMaxNesting));
  // The line break in front makes the match exact, since a deeper line would have more blanks
  // after it. "())" is the empty list and the end of the one around it; the other closing
  // parentheses follow on the same line.
  EXPECT_NE(text.find("\r\n" + std::string(2 * (pru::proptext::kMaxNesting - 1), ' ') + "())"),
            std::string::npos);
}

TEST(TextWriter, RefusesTreesNestedTooDeepBeforeWritingAnything) {
  for (auto make : {nestedBlocks, nestedLists, nestedCollections, nestedMixed}) {
    std::string out = "kept";
    try {
      pru::proptext::appendPropertyText(out, make(pru::proptext::kMaxNesting + 1));
      // This does not leave the test, so the buffer is still checked below and the remaining
      // shapes still run.
      ADD_FAILURE() << "written";
    } catch (const platform::EWriteError& e) {
      EXPECT_EQ(e.message(), "Nesting too deep");
      EXPECT_EQ(e.className(), "EWriteError");
    }
    EXPECT_EQ(out, "kept");
  }
}

// A buffer used again keeps what it holds, grows past what the writer first asked for, and
// is left as it was by a write that fails.
TEST(TextWriter, AppendsToATextBufferUsedAgain) {
  const pru::proptext::PropertyTree memo = pru::proptext::toTree(memoBlock());
  pru::proptext::TextBuffer out;
  pru::proptext::appendPropertyText(out, memo);
  pru::proptext::appendPropertyText(out, memo);
  EXPECT_EQ(out.view(), std::string(kMemoText) + kMemoText);

  // Six bytes for each character, where the writer counts on fewer.
  const std::u16string codes(10000, u'\uFFFF');
  out.clear();
  pru::proptext::appendPropertyText(
      out, pru::proptext::toTree(block("A", "TA", {{"P", pru::proptext::Text{codes}}})));
  EXPECT_EQ(out.view(), written(pru::proptext::Text{codes}));

  out.clear();
  pru::proptext::appendPropertyText(out, memo);
  EXPECT_THROW(pru::proptext::appendPropertyText(
                   out, pru::proptext::toTree(nestedBlocks(pru::proptext::kMaxNesting + 1))),
               platform::EWriteError);
  // What the earlier call appended has to survive the failed one, and nothing of the refused tree
  // may follow it.
  EXPECT_EQ(out.view(), kMemoText);
}

// Puts a global locale in place for a scope and the previous one back afterwards.
class GlobalLocale {
 public:
  // std::locale::global returns the locale it replaces, so one call both sets the new one and
  // saves the old. Copying is ruled out because a copy would put the old locale back when it goes,
  // while the first object is still in its scope.
  explicit GlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  ~GlobalLocale() { std::locale::global(previous_); }
  GlobalLocale(const GlobalLocale&) = delete;
  GlobalLocale& operator=(const GlobalLocale&) = delete;

 private:
  std::locale previous_;
};

class CLocale {
 public:
  // With a null name setlocale just reports the current locale. The string it points to may be
  // overwritten by the next call, so it is copied into previous_ before the body switches.
  explicit CLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    // setlocale returns null for a locale that is not installed and changes nothing then. The
    // caller has to ask active(), and the destructor merely sets again what is already in place.
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~CLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;
  bool active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

// All but the Currency have a decimal point to get wrong. 1234.5e20 adds the exponent form, where
// the point stands after the first digit: 1.2345E23.
ObjectBlock numbers() {
  return block("A", "TA",
               {{"F", pru::proptext::Float{1.5}},
                {"S", pru::proptext::Single{0.25f}},
                {"C", pru::proptext::Currency{15000}},
                {"D", pru::proptext::DateTime{-0.5}},
                {"G", pru::proptext::Float{1234.5e20}}});
}

const char kNumbersText[] =
    "object A: TA\r\n  F = 1.5\r\n  S = 0.25s\r\n  C = 15000c\r\n  D = -0.5d\r\n"
    "  G = 1.2345E23\r\nend\r\n";

TEST(TextWriter, WritesPointsUnderACommaCppLocale) {
  // The locale owns the facet and releases it with its last copy.
  const std::locale comma(std::locale::classic(), new CommaPoint);
  GlobalLocale scope(comma);
  EXPECT_EQ(pru::proptext::writePropertyText(numbers()), kNumbersText);
  // Shows that the comma was still in force after the write, so the points above did not come from
  // a locale that had been changed back.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
}

TEST(TextWriter, WritesPointsUnderACommaCLocale) {
  CLocale scope("de_DE.UTF-8");
  if (!scope.active()) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
  // This constructor throws when the locale is missing, so it has to come after the skip.
  const std::locale comma("de_DE.UTF-8");
  // Declared after scope and so destroyed before it: the C++ locale goes back first, which may set
  // the C locale as well, and CLocale then has the last word on that one.
  GlobalLocale cppScope(comma);
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  EXPECT_EQ(pru::proptext::writePropertyText(numbers()), kNumbersText);
  // The writer must leave both locales as it found them: the C library's decimal point and name,
  // and the name of the global C++ locale.
  EXPECT_EQ(*std::localeconv()->decimal_point, ',');
  EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "de_DE.UTF-8");
  EXPECT_EQ(std::locale().name(), comma.name());
}

}  // namespace

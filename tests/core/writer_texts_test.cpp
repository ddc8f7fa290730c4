// The writer's texts: every kind of character at every place in a line, whether the tree holds
// the text in UTF-16, as bytes of the code page, or as the tokens it was read from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <pru/proptext/code_page.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/tree_builder.h>
#include <pru/proptext/writer.h>
#include "writer/form.h"

namespace {

using pru::proptext::ObjectBlock;
using pru::proptext::Value;

// The writer's form of a text, character by character: runs of printable ASCII but the quote,
// # codes for the rest, 64 characters a line, a text longer than that on lines of its own.
std::string referenceForm(const std::u16string& chars, int level) {
  if (chars.empty()) return "''";
  const auto isRun = [](char16_t c) { return c >= 32 && c <= 127 && c != '\''; };
  const std::string indent(2 * static_cast<std::size_t>(level + 1), ' ');
  std::string out = chars.size() > 64 ? "\r\n" + indent : "";
  for (std::size_t i = 0; i < chars.size(); i += 64) {
    if (i > 0) out += indent;
    bool inRun = false;
    for (std::size_t k = i; k < std::min(chars.size(), i + 64); ++k) {
      if (isRun(chars[k]) != inRun) {
        if (inRun || isRun(chars[k])) out += '\'';
        inRun = isRun(chars[k]);
      }
      if (inRun) {
        out += static_cast<char>(chars[k]);
      } else {
        out += '#' + std::to_string(static_cast<unsigned>(chars[k]));
      }
    }
    if (inRun) out += '\'';
    if (i + 64 < chars.size()) out += " +\r\n";
  }
  return out;
}

// Texts of every length up to three lines, drawn from runs, quotes, blanks, controls, tabs and
// characters of the code page above 127; the same texts on every machine.
std::vector<std::u16string> sampleTexts() {
  const std::u16string pieces[] = {
      u"abc", u"'",     u" ", u"\t", u"\u00f3", u"\u20ac", u"#", u"\x01", u"0123456789abcdef",
      u"''",  u"\u007f"};
  std::vector<std::u16string> texts;
  std::uint64_t state = 20;
  for (std::size_t length = 0; length <= 200; ++length) {
    for (int variant = 0; variant < 3; ++variant) {
      std::u16string text;
      while (text.size() < length) {
        state = state * 6364136223846793005 + 1442695040888963407;
        text += pieces[(state >> 33) % std::size(pieces)];
      }
      text.resize(length);
      texts.push_back(text);
    }
  }
  return texts;
}

// A block A: TA holding the lines.
ObjectBlock block(std::vector<pru::proptext::PropertyLine> lines) {
  ObjectBlock b;
  b.name = "A";
  b.className = "TA";
  b.properties = std::move(lines);
  return b;
}

// The text of a block holding one line "Lines = (...)" of the given texts, in UTF-16.
std::string writtenInUnicode(const std::vector<std::u16string>& texts) {
  pru::proptext::List list;
  for (const std::u16string& text : texts) list.items.push_back(Value(pru::proptext::Text{text}));
  return pru::proptext::writePropertyText(block({{"Lines", std::move(list)}}));
}

std::string expectedText(const std::vector<std::u16string>& texts) {
  std::string text = "object A: TA\r\n  Lines = (";
  for (const std::u16string& t : texts) text += "\r\n    " + referenceForm(t, 2);
  return text + ")\r\nend\r\n";
}

TEST(TextWriterTexts, EveryTextIsWrittenInTheWritersForm) {
  const std::vector<std::u16string> texts = sampleTexts();
  EXPECT_EQ(writtenInUnicode(texts), expectedText(texts));
}

// The memo's lines reach the writer as bytes of the code page: the same bytes come out.
TEST(TextWriterTexts, LinesInTheCodePageAreWrittenAsTheirCharacters) {
  std::vector<std::u16string> texts = sampleTexts();
  std::vector<std::string> lines;
  for (std::u16string& text : texts) {
    lines.push_back(pru::proptext::unicodeToAnsi(text));
    text = pru::proptext::ansiToUnicode(lines.back());
  }
  pru::proptext::TreeBuilder builder;
  builder.beginBlock(pru::proptext::BlockKind::Object, "A", "TA");
  builder.codePageTextList("Lines", lines);
  builder.endBlock();
  const pru::proptext::PropertyTree tree = builder.finish();
  EXPECT_EQ(pru::proptext::writePropertyText(tree), expectedText(texts));
  // Read as values, the lines are their characters.
  pru::proptext::List list;
  for (const std::u16string& text : texts) list.items.push_back(Value(pru::proptext::Text{text}));
  EXPECT_EQ(pru::proptext::toBlock(tree).properties.at(0).value, Value(list));
}

// A tree that was read keeps its texts as tokens: written again, the text is the same bytes,
// and tokens in any other form than the writer's are written in the writer's.
TEST(TextWriterTexts, ATextReadIsWrittenInTheWritersFormWhateverItsTokens) {
  const std::string text = expectedText(sampleTexts());
  EXPECT_EQ(
      pru::proptext::writePropertyText(pru::proptext::readPropertyText(std::string_view(text))),
      text);
  struct Case {
    const char* tokens;
    const char* written;
  };
  const Case cases[] = {
      {"'it''s'", "'it'#39's'"},
      {"'a' + 'b'", "'ab'"},
      {"'a'+\r\n  'b'", "'ab'"},
      {"#65#66", "'AB'"},
      {"#065", "'A'"},
      {"'A'#66'C'", "'ABC'"},
      {"'x'#0", "'x'#0"},
      {"#9#009", "#9#9"},
      {"'abc'#243", "'abc'#243"},
      {"'abc'#243''", "'abc'#243"},
      {"''#243", "#243"},
      {"'\xf3'", "#243"},
      {"'abc' + #243", "'abc'#243"},
  };
  for (const Case& c : cases) {
    const std::string read = std::string("object A: TA\r\n  P = ") + c.tokens + "\r\nend\r\n";
    EXPECT_EQ(
        pru::proptext::writePropertyText(pru::proptext::readPropertyText(std::string_view(read))),
        std::string("object A: TA\r\n  P = ") + c.written + "\r\nend\r\n")
        << c.tokens;
  }
}

// A long text whose lines were indented otherwise is written with the writer's indentation.
TEST(TextWriterTexts, ALongTextIsIndentedForWhereItIsWritten) {
  const std::string x64(64, 'x');
  const std::string read =
      "object A: TA\r\n  P = \r\n        '" + x64 + "' +\r\n        'yz'\r\nend\r\n";
  EXPECT_EQ(
      pru::proptext::writePropertyText(pru::proptext::readPropertyText(std::string_view(read))),
      "object A: TA\r\n  P = \r\n    '" + x64 + "' +\r\n    'yz'\r\nend\r\n");
}

// Which tokens are one run of a line, as the writer writes their text: decided alike with room
// to read 80 bytes past their start (the fixed-work path) and without (the byte-wise path);
// where they are, writing the text that was read gives the bytes that the writer writes for
// the same text built in memory, as a property and as a list's item, last in the input or
// with more after it.
TEST(TextWriterTexts, ATextReadAsOneRunOfALineIsWrittenAsTheWriterWritesIt) {
  struct Case {
    std::string tokens;
    bool oneRun;
  };
  const std::string x64(64, 'x');
  const Case cases[] = {
      {"''", true},
      {"'abc'", true},
      {"'a#9 ~\x7f'", true},
      {"'" + x64 + "'", true},
      {"'" + x64 + "x'", false},
      {"'" + std::string(63, 'x') + "\xf3'", false},
      {"'it''s'", false},
      {"''''", false},
      {"'a'#9", false},
      {"#65", false},
      {"'A'#66'C'", false},
      {"'\xf3'", false},
      {"'\x80'", false},
      {"'a\tb'", false},
      {"'\x1f'", false},
      {"'a' + 'b'", false},
      {"'" + x64 + "' +\r\n    'y'", false},
  };
  const std::string filler = "  Q = '" + std::string(80, 'q') + "'\r\n";
  const std::string fillerWritten =
      "  Q = \r\n    '" + std::string(64, 'q') + "' +\r\n    '" + std::string(16, 'q') + "'\r\n";
  for (const Case& c : cases) {
    const char* start = c.tokens.data();
    const char* end = start + c.tokens.size();
    const std::string roomy = c.tokens + std::string(80, ' ');
    EXPECT_EQ(pru::proptext::isOneWrittenRun(start, end, end), c.oneRun) << c.tokens;
    EXPECT_EQ(pru::proptext::isOneWrittenRun(roomy.data(), roomy.data() + c.tokens.size(),
                                             roomy.data() + roomy.size()),
              c.oneRun)
        << c.tokens;
    if (!c.oneRun) continue;
    const std::string inner = c.tokens.substr(1, c.tokens.size() - 2);
    const Value built(pru::proptext::Text{std::u16string(inner.begin(), inner.end())});
    pru::proptext::List list;
    list.items.push_back(built);
    const std::string asProperty = "object A: TA\r\n  P = " + c.tokens + "\r\nend";
    EXPECT_EQ(pru::proptext::writePropertyText(pru::proptext::readPropertyText(asProperty)),
              pru::proptext::writePropertyText(block({{"P", built}})));
    const std::string asItem = "object A: TA\r\n  P = (\r\n    " + c.tokens + ")\r\nend";
    EXPECT_EQ(pru::proptext::writePropertyText(pru::proptext::readPropertyText(asItem)),
              pru::proptext::writePropertyText(block({{"P", Value(list)}})));
    const std::string followed = "object A: TA\r\n  P = " + c.tokens + "\r\n" + filler + "end";
    EXPECT_EQ(pru::proptext::writePropertyText(pru::proptext::readPropertyText(followed)),
              "object A: TA\r\n  P = " + c.tokens + "\r\n" + fillerWritten + "end\r\n");
  }
}

TEST(TextWriterTexts, RecognisesOnlyTheWritersOwnForm) {
  struct Case {
    std::string tokens;
    std::size_t indent;
    std::optional<std::size_t> characters;
  };
  const std::string full = "'" + std::string(64, 'x') + "'";
  const Case cases[] = {
      {"''", 0, 0},
      {"'a'", 0, 1},
      {"'a'#9'b'", 0, 3},
      {"#9#10", 0, 2},
      {"'" + std::string(64, 'x') + "'", 0, 64},
      {"'" + std::string(65, 'x') + "'", 0, std::nullopt},
      {full + " +\r\n  'y'", 2, 65},
      {full + " +\r\n 'y'", 2, std::nullopt},
      {full + " +\r\n   'y'", 2, std::nullopt},
      {"'" + std::string(63, 'x') + "' +\r\n  'y'", 2, std::nullopt},
      {"#9", 0, 1},
      {"'a''b'", 0, std::nullopt},
      {"'a'#65", 0, std::nullopt},
      {"'a'#039", 0, std::nullopt},
      {"'a'#39", 0, 2},
      {"#65536", 0, std::nullopt},
      {"#100000", 0, std::nullopt},
      {"#", 0, std::nullopt},
      {"'a' + 'b'", 0, std::nullopt},
      {"'\t'", 0, std::nullopt},
      {"'\xf3'", 0, std::nullopt},
      {"'a'9", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pru::proptext::charactersInWrittenForm(c.tokens, c.indent), c.characters) << c.tokens;
  }
}

}  // namespace

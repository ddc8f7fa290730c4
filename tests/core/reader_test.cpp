// The text reader: every value form, headers and blocks, every message with its line, limits.
#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#if !defined(_WIN32)
#include <pthread.h>
#endif

#include "platform/exception.h"
#include "tools/proptext/json/json_form.h"

namespace {

using namespace pru::proptext;

// Readable failure output, the tree in a compact form. (A PrintTo for the tree's types
// would clash with the byte printer that other test files instantiate for them.)
void describe(const Value& value, std::ostream& os);

// Calls describe for each value, and describe calls back here for the properties of a collection
// item. The two recurse into each other, so describe has to be declared above before its body
// appears.
void describeLines(const std::vector<PropertyLine>& lines, std::ostream& os) {
  for (const PropertyLine& line : lines) {
    os << ' ' << line.path << '=';
    describe(line.value, os);
  }
}

void describe(const Value& value, std::ostream& os) {
  // The generic lambda is instantiated once for each alternative of the variant, and the if
  // constexpr chain keeps the branch that matches. An alternative with no branch here would still
  // compile but print nothing, so a type added to Value needs its own line for failures to show
  // it.
  std::visit(
      [&os](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Integer>) os << "Integer(" << v.value << ')';
        if constexpr (std::is_same_v<T, Int64>) os << "Int64(" << v.value << ')';
        if constexpr (std::is_same_v<T, Float>) os << "Float(" << v.value << ')';
        if constexpr (std::is_same_v<T, Single>) os << "Single(" << v.value << ')';
        if constexpr (std::is_same_v<T, Currency>) os << "Currency(" << v.tenThousandths << ')';
        if constexpr (std::is_same_v<T, DateTime>) os << "DateTime(" << v.value << ')';
        if constexpr (std::is_same_v<T, Text>) {
          os << "Text(";
          // Printable ASCII is written as it stands and other code units as # and the decimal
          // code, so a, CR, LF, b comes out as a#13#10b and U+00F3 as #243. The form is for
          // reading by eye: code 1 followed by the digit 3 prints the same as code 13.
          for (char16_t c : v.chars)
            os << (c >= 32 && c < 127 ? std::string(1, char(c)) : "#" + std::to_string(c));
          os << ')';
        }
        if constexpr (std::is_same_v<T, Identifier>) os << "Identifier(" << v.name << ')';
        if constexpr (std::is_same_v<T, Boolean>) os << (v.value ? "True" : "False");
        if constexpr (std::is_same_v<T, Nil>) os << "Nil";
        if constexpr (std::is_same_v<T, Null>) os << "Null";
        if constexpr (std::is_same_v<T, Set>) {
          os << "Set(";
          for (const auto& m : v.members) os << m << ';';
          os << ')';
        }
        if constexpr (std::is_same_v<T, List>) {
          os << "List(";
          for (const auto& item : v.items) {
            describe(item, os);
            os << ' ';
          }
          os << ')';
        }
        if constexpr (std::is_same_v<T, Collection>) {
          os << "Collection(";
          for (const auto& item : v.items) {
            os << "item";
            describeLines(item.properties, os);
            os << " end ";
          }
          os << ')';
        }
        // Gives just the size, so two binary values of equal length with different bytes look
        // alike in a failure message even though the comparison tells them apart.
        if constexpr (std::is_same_v<T, Binary>) os << "Binary(" << v.bytes.size() << " bytes)";
      },
      value.v);
}

// Children are written inside the braces of their parent, which makes the nesting visible. The
// kind appears as its enumerator's number, and the index in brackets when there is one, so a
// position lost by the reader shows up as an absent bracket pair.
void describe(const ObjectBlock& block, std::ostream* os) {
  *os << "{" << static_cast<int>(block.kind) << ' ' << block.name << ':' << block.className;
  if (block.position) *os << " [" << *block.position << ']';
  describeLines(block.properties, *os);
  for (const ObjectBlock& child : block.children) {
    describe(child, os);
    *os << ' ';
  }
  *os << '}';
}

std::string describe(const ObjectBlock& block) {
  std::ostringstream os;
  describe(block, &os);
  return os.str();
}

// Leaves kind and position at the defaults of ObjectBlock, which the cases expect for a plain
// object header without an index; kinded sets them for the other headers. A header with a single
// identifier is written with an empty name, as in block("", "TMemo").
ObjectBlock block(std::string name, std::string className, std::vector<PropertyLine> lines = {},
                  std::vector<ObjectBlock> children = {}) {
  ObjectBlock b;
  b.name = std::move(name);
  b.className = std::move(className);
  b.properties = std::move(lines);
  b.children = std::move(children);
  return b;
}

// A block A: TA holding the one line P = value.
ObjectBlock withP(Value value) {
  return block("A", "TA", {{"P", std::move(value)}});
}

// "EParserError: message", "EConvertError: message", or "read" when nothing was raised.
std::string outcomeOf(std::string_view text) {
  // Catches platform::Exception alone. An exception of another type passes through and fails the
  // test that called, instead of being turned into an outcome string.
  try {
    // The tree is dropped, since the fault cases care about whether reading raised and with which
    // words. The cases that check content use the TextReaderTree fixture.
    readPropertyText(text);
    return "read";
  } catch (const platform::Exception& e) {
    return e.className() + ": " + e.message();
  }
}

std::string repeat(std::string_view piece, std::size_t count) {
  std::string out;
  // Reserving the full size matters for the nesting tests, which repeat a piece up to a million
  // times.
  out.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// The name becomes part of a googletest test name, so it may hold just letters, digits and
// underscores and must be unique within its suite. The text is a std::string because some cases
// contain NUL bytes, which a plain C string would cut off.
struct TreeCase {
  const char* name;
  std::string text;
  ObjectBlock expected;
};

class TextReaderTree : public testing::TestWithParam<TreeCase> {};

// Found by googletest through argument-dependent lookup. With it a failing parameter is reported
// by its case name instead of a dump of the struct.
void PrintTo(const TreeCase& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(TextReaderTree, ReadsTheExpectedTree) {
  const ObjectBlock read = toBlock(readPropertyText(GetParam().text));
  // Uses EXPECT_TRUE on operator== because EXPECT_EQ would ask googletest to print both trees,
  // which is the printer clash described at the top. The describe calls supply the two sides
  // instead.
  EXPECT_TRUE(read == GetParam().expected)
      << "read:     " << describe(read) << "\nexpected: " << describe(GetParam().expected);
}

// The JSON form of what was read gives back, through from-json, the text that format writes.
TEST_P(TextReaderTree, ComesBackFromItsJsonForm) {
  const PropertyTree tree = readPropertyText(GetParam().text);
  // Compares the written texts, not the trees, so a difference that the writer does not put into
  // its text would go unnoticed here. The test above is the one that pins the tree itself.
  EXPECT_EQ(writePropertyText(proptext::json::fromJson(proptext::json::toJson(tree))),
            writePropertyText(tree));
}

// In the matching text, the pieces 'grabaci'#243'n/lectura' touch each other and form one text
// with code 243 as U+00F3, while the strings on separate lines of the list stay three items.
ObjectBlock memoBlock() {
  return block("Memo1", "TMemo",
               {{"Left", Integer{8}},
                {"Top", Integer{8}},
                {"Width", Integer{137}},
                {"Height", Integer{177}},
                {"Lines.Strings", List{{Text{u"Prueba de "}, Text{u"grabaci\u00F3n/lectura"},
                                        Text{u"de componentes"}}}},
                {"TabOrder", Integer{3}}});
}

// Takes the block by value and returns it changed, so it can wrap a call to block directly.
// Omitting position clears the index.
ObjectBlock kinded(ObjectBlock b, BlockKind kind, std::optional<std::int64_t> position = {}) {
  b.kind = kind;
  b.position = position;
  return b;
}

std::vector<TreeCase> blockCases() {
  // A lone identifier in a header is the class name. An index of -1 leaves no position, while $10
  // gives 16. After the closing end one more token is scanned: in end garbage 'abc that token is
  // garbage and the open string is never reached, whereas end 'abc fails in structureFaults. A NUL
  // ends the text. The cases holding one pass the length explicitly, 27 and 24, because the
  // constructor from a C string would stop at the NUL; a changed text needs its length counted
  // again.
  return {
      {"MemoExample",
       "object Memo1: TMemo\r\n  Left = 8\r\n  Top = 8\r\n  Width = 137\r\n  Height = 177\r\n"
       "  Lines.Strings = (\r\n    'Prueba de '\r\n    'grabaci'#243'n/lectura'\r\n"
       "    'de componentes')\r\n  TabOrder = 3\r\nend\r\n",
       memoBlock()},
      {"WholeBlockOnOneLine", "object Memo1: TMemo Left = 8 end",
       block("Memo1", "TMemo", {{"Left", Integer{8}}})},
      {"KeywordsInAnyCase", "OBJECT A: TA a = TRUE b = true c = NIL d = NULL e = False END",
       block("A", "TA",
             {{"a", Boolean{true}},
              {"b", Boolean{true}},
              {"c", Nil{}},
              {"d", Null{}},
              {"e", Boolean{false}}})},
      {"ClassNameOnly", "object TMemo end", block("", "TMemo")},
      {"Inherited", "Inherited Memo1: TMemo End",
       kinded(block("Memo1", "TMemo"), BlockKind::Inherited)},
      {"InlineWithIndex", "inline Frame1: TFrame1 [2] end",
       kinded(block("Frame1", "TFrame1"), BlockKind::Inline, 2)},
      {"NegativeIndexDropped", "object Memo1: TMemo [-1] end", block("Memo1", "TMemo")},
      {"HexIndex", "object TMemo [$10] end", kinded(block("", "TMemo"), BlockKind::Object, 16)},
      {"BlanksAroundPointsAndEquals", "object A: TA\n  Font . Name\n=\n'Arial' end",
       block("A", "TA", {{"Font.Name", Text{u"Arial"}}})},
      {"NestedBlocks",
       "object Pru: TPru\r\n  Left = 1\r\n  object Memo1: TMemo\r\n    Top = 2\r\n"
       "    object TInner\r\n    end\r\n  end\r\n  inherited Button1: TButton\r\n  end\r\nend\r\n",
       block("Pru", "TPru", {{"Left", Integer{1}}},
             {block("Memo1", "TMemo", {{"Top", Integer{2}}}, {block("", "TInner")}),
              kinded(block("Button1", "TButton"), BlockKind::Inherited)})},
      {"AnIdentifierValueMayBeAKeyword", "object A: TA P = end Q = object end",
       block("A", "TA", {{"P", Identifier{"end"}}, {"Q", Identifier{"object"}}})},
      {"GarbageAfterTheEnd", "object A: TA end garbage 'abc", block("A", "TA")},
      {"NulEndsTheText", std::string("object A: TA P = 1 end\0'abc", 27), withP(Integer{1})},
      {"NulAfterTheOneMoreToken", std::string("object A: TA end x\0 'abc", 24), block("A", "TA")},
  };
}

// A code above 127 decides how the quoted bytes in the same token are read. Alone, byte 0x80 goes
// through the code page and becomes U+20AC; next to #256 it stays U+0080. Each operand of a plus
// is judged separately, so '\x80' + '\x80'#200 gives U+20AC, U+0080, U+00C8.
std::vector<TreeCase> textCases() {
  // Codes wrap at 65536: 65601 - 65536 = 65, the letter A. For the huge code, 10^23 is divisible
  // by 2^16, so 10^23 - 1 leaves 65535, which is 0xFFFF. A # with no digits is code 0, and the
  // expected texts with a NUL inside need an explicit length. Strings inside a list are not joined
  // unless a plus stands between them.
  return {
      {"Empty", "object A: TA P = '' end", withP(Text{u""})},
      {"DoubledQuote", "object A: TA P = 'it''s' end", withP(Text{u"it's"})},
      {"QuoteAsCode", "object A: TA P = 'it'#39's' end", withP(Text{u"it's"})},
      {"PlusWithBlanks", "object A: TA P = 'ab' + 'cd' end", withP(Text{u"abcd"})},
      {"PlusWithoutBlanks", "object A: TA P = 'ab'+'cd' end", withP(Text{u"abcd"})},
      {"PlusOverLines", "object A: TA\r\n  P = \r\n    'ab' +\r\n    'cd'\r\n    + #101\r\nend",
       withP(Text{u"abcde"})},
      {"CodesForLineBreaks", "object A: TA P = 'a'#13#10'b' end", withP(Text{u"a\r\nb"})},
      {"HashAloneIsCodeZero", "object A: TA P = # end", withP(Text{std::u16string(1, u'\0')})},
      {"HashAloneBetweenParts", "object A: TA P = 'a'#'b' end",
       withP(Text{std::u16string(u"a\0b", 3)})},
      {"LeadingZerosInACode", "object A: TA P = #00065 end", withP(Text{u"A"})},
      {"CodeAbove127MakesUnicode", "object A: TA P = 'grabaci'#243'n/lectura' end",
       withP(Text{u"grabaci\u00F3n/lectura"})},
      {"EuroAsCode", "object A: TA P = #8364 end", withP(Text{u"\u20AC"})},
      {"Byte128InQuotesIsTheCodePagesEuro", "object A: TA P = 'a\x80\xF3' end",
       withP(Text{u"a\u20AC\u00F3"})},
      {"Byte128BesideACodeAbove127", "object A: TA P = '\x80'#256 end",
       withP(Text{u"\u0080\u0100"})},
      {"EachJoinedTokenHasItsOwnKind", "object A: TA P = '\x80' + '\x80'#200 end",
       withP(Text{u"\u20AC\u0080\u00C8"})},
      {"CodeTakenModulo65536", "object A: TA P = #65601 end", withP(Text{u"A"})},
      {"HugeCode", "object A: TA P = #99999999999999999999999 end",
       withP(Text{std::u16string(1, static_cast<char16_t>(0xFFFF))})},  // 10^23 - 1 mod 65536
      {"ListItemsAreSeparateTexts", "object A: TA P = ('ab' 'cd') end",
       withP(List{{Text{u"ab"}, Text{u"cd"}}})},
  };
}

// The value picks the type: what fits in 32 signed bits is Integer, the rest Int64. Hex digits are
// first taken as a 64-bit pattern, so sixteen F digits mean -1 and land in Integer, while
// $ffffffff is 4294967295 and needs Int64. Leading zeros do not count toward the 64 bits, as the
// twenty-digit $00000000000000000001 shows.
std::vector<TreeCase> numberCases() {
  // A trailing c, d or s, in either case, selects Currency, DateTime or Single. The number before
  // c is already in ten-thousandths, so 15000c is stored as 15000, and halves round away from
  // zero: 2.5 gives 3 and -2.5 gives -3. The text 3.40282346638529E38 lies slightly above the
  // largest float but still rounds to it; 3.4028236E38 is refused in conversionFaults. Set members
  // keep their spelling, so $2 remains "$2".
  return {
      {"Integers", "object A: TA a = 0 b = -11 c = 2147483647 d = -2147483648 e = 007 f = -0 end",
       block("A", "TA",
             {{"a", Integer{0}},
              {"b", Integer{-11}},
              {"c", Integer{2147483647}},
              {"d", Integer{std::numeric_limits<std::int32_t>::min()}},
              {"e", Integer{7}},
              {"f", Integer{0}}})},
      {"OutsideInt32AreInt64",
       "object A: TA a = 2147483648 b = -2147483649 c = 9223372036854775807 "
       "d = -9223372036854775808 end",
       block("A", "TA",
             {{"a", Int64{2147483648}},
              {"b", Int64{-2147483649}},
              {"c", Int64{std::numeric_limits<std::int64_t>::max()}},
              {"d", Int64{std::numeric_limits<std::int64_t>::min()}}})},
      {"HexIsABitPattern",
       "object A: TA a = $FF b = $ffffffff c = $FFFFFFFFFFFFFFFF d = $8000000000000000 "
       "e = $00000000000000000001 end",
       block("A", "TA",
             {{"a", Integer{255}},
              {"b", Int64{4294967295}},
              {"c", Integer{-1}},
              {"d", Int64{std::numeric_limits<std::int64_t>::min()}},
              {"e", Integer{1}}})},
      {"FloatingPoint", "object A: TA a = 1.5 b = -2.5E3 c = 1e-2 d = 0.5 end",
       block("A", "TA",
             {{"a", Float{1.5}}, {"b", Float{-2500}}, {"c", Float{0.01}}, {"d", Float{0.5}}})},
      {"TypeLetters",
       "object A: TA a = 15000c b = 15000C c = 1.5d d = 2D e = 0.100000001490116s f = 3S end",
       block("A", "TA",
             {{"a", Currency{15000}},
              {"b", Currency{15000}},
              {"c", DateTime{1.5}},
              {"d", DateTime{2}},
              {"e", Single{0.1f}},
              {"f", Single{3}}})},
      {"CurrencyRoundsToWholeTenThousandths", "object A: TA a = 1.4c b = 2.5c c = -2.5c end",
       block("A", "TA", {{"a", Currency{1}}, {"b", Currency{3}}, {"c", Currency{-3}}})},
      {"LargestSingleKeptFinite", "object A: TA a = 3.40282346638529E38s end",
       block("A", "TA", {{"a", Single{std::numeric_limits<float>::max()}}})},
      {"Sets", "object A: TA a = [] b = [fsBold, fsItalic] c = [1,$2 , -3] end",
       block("A", "TA",
             {{"a", Set{}}, {"b", Set{{"fsBold", "fsItalic"}}}, {"c", Set{{"1", "$2", "-3"}}}})},
  };
}

std::vector<TreeCase> structuredCases() {
  // The second item is expected to equal an empty CollectionItem although its text reads ITEM [5],
  // so an item's index is accepted and then not kept. This differs from a block header, where the
  // index ends up in position.
  Collection twoItems{{CollectionItem{{{"A", Integer{1}}, {"B.C", Text{u"x"}}}}, CollectionItem{}}};
  // True followed by a point is the start of a dotted identifier, not a Boolean. Inside a
  // collection item, object and inline are ordinary property names, because an item's properties
  // run until end; in a block the word object opens a nested block. Binary digits may be in either
  // case and may be split between pairs by blanks or line breaks. The bytes 00 FF 7F need the
  // explicit length 3, since the first one is a NUL.
  return {
      {"Identifiers", "object A: TA a = clBtnFace b = Pru.Memo1 c = _x.y_1.Z end",
       block("A", "TA",
             {{"a", Identifier{"clBtnFace"}},
              {"b", Identifier{"Pru.Memo1"}},
              {"c", Identifier{"_x.y_1.Z"}}})},
      {"DottedIdentifierThenItsTruthWord", "object A: TA P = True.x end",
       withP(Identifier{"True.x"})},
      {"EmptyList", "object A: TA P = () end", withP(List{})},
      {"NestedLists", "object A: TA P = (1 (2 'x') ()) end",
       withP(List{{Integer{1}, List{{Integer{2}, Text{u"x"}}}, List{}}})},
      {"Binary", "object A: TA P = {0a 1B} end", withP(Binary{"\x0a\x1b"})},
      {"BinaryOverLines", "object A: TA P = {\r\n    00FF\r\n    7f} end",
       withP(Binary{std::string("\x00\xff\x7f", 3)})},
      {"EmptyBinary", "object A: TA P = {} end", withP(Binary{})},
      {"EmptyCollection", "object A: TA P = <> end", withP(Collection{})},
      {"CollectionItemsWithAndWithoutIndex",
       "object A: TA\r\n  P = <\r\n    item\r\n      A = 1\r\n      B . C = 'x'\r\n    end\r\n"
       "    ITEM [5]\r\n    END>\r\nend\r\n",
       withP(twoItems)},
      {"ItemPropertiesEndOnlyAtEnd", "object A: TA P = <item object = 1 inline = 2 end> end",
       withP(Collection{{CollectionItem{{{"object", Integer{1}}, {"inline", Integer{2}}}}}})},
      {"CollectionInsideAList", "object A: TA P = (<item X = (1) end>) end",
       withP(List{{Collection{{CollectionItem{{{"X", List{{Integer{1}}}}}}}}}})},
  };
}

// Names are cut to 255 characters without an error. For a dotted name the limit applies to the
// joined path: "Font." takes 5, leaving 250 of the 300 n characters. Blanks around the points are
// removed before counting, so both spellings give the same path.
std::vector<TreeCase> nameLimitCases() {
  const std::string n300(300, 'n');
  const std::string n255(255, 'n');
  // With 254 letters, the point is character 255 and the b falls off. The point left at the end is
  // then dropped too, so the expected name has 254 characters and not 255.
  const std::string a254(254, 'a');
  return {
      {"ObjectAndClassNames", "object " + n300 + ": T" + n300 + " end",
       block(n255, "T" + n255.substr(1))},
      {"PathIdentifierAndSetElement",
       "object A: TA " + n300 + " = " + n300 + " Q = [" + n300 + "] end",
       block("A", "TA", {{n255, Identifier{n255}}, {"Q", Set{{n255}}}})},
      {"DottedPathCutAcrossItsParts", "object A: TA Font." + n300 + " = 1 end",
       block("A", "TA", {{"Font." + n255.substr(5), Integer{1}}})},
      {"CutJustAfterAPointDropsThePoint", "object A: TA " + a254 + ".b = 1 P = " + a254 + ".b end",
       block("A", "TA", {{a254, Integer{1}}, {"P", Identifier{a254}}})},
      {"PathWithBlanksCutAcrossItsParts",
       "object A: TA Font . " + n300 + " = 1 " + a254 + " .b = 2 end",
       block("A", "TA", {{"Font." + n255.substr(5), Integer{1}}, {a254, Integer{2}}})},
  };
}

// Replaces googletest's running index in the test name, giving for instance
// TextReaderBlocks/TextReaderTree.ReadsTheExpectedTree/MemoExample, which can be used in a filter
// and does not shift when cases are inserted.
std::string caseName(const testing::TestParamInfo<TreeCase>& info) {
  return info.param.name;
}

// Each instantiation runs both TEST_P bodies of the fixture on its table, so a case added to a
// table is checked against its tree and through the JSON form. The first argument is the name
// prefix and must differ between instantiations of one fixture.
INSTANTIATE_TEST_SUITE_P(TextReaderBlocks, TextReaderTree, testing::ValuesIn(blockCases()),
                         caseName);
INSTANTIATE_TEST_SUITE_P(TextReaderTexts, TextReaderTree, testing::ValuesIn(textCases()), caseName);
INSTANTIATE_TEST_SUITE_P(TextReaderNumbers, TextReaderTree, testing::ValuesIn(numberCases()),
                         caseName);
INSTANTIATE_TEST_SUITE_P(TextReaderStructured, TextReaderTree, testing::ValuesIn(structuredCases()),
                         caseName);
INSTANTIATE_TEST_SUITE_P(TextReaderNameLimits, TextReaderTree, testing::ValuesIn(nameLimitCases()),
                         caseName);

// The outcome is compared with the string from outcomeOf, so it holds the exception's class name,
// a colon and a blank, then the exact message.
struct FaultCase {
  const char* name;
  std::string text;
  std::string outcome;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class TextReaderFault : public testing::TestWithParam<FaultCase> {};

TEST_P(TextReaderFault, RaisesTheExpectedMessage) {
  EXPECT_EQ(outcomeOf(GetParam().text), GetParam().outcome);
}

std::string faultName(const testing::TestParamInfo<FaultCase>& info) {
  return info.param.name;
}

std::vector<FaultCase> structureFaults() {
  // Once a nested block has been read, the parent accepts further blocks or end, so a later
  // property is reported as OBJECT expected. In NulInProperties the word end stands behind a NUL
  // and is not seen, which makes the reader ask for another identifier. An index that does not
  // convert raises EConvertError, whose message carries no line.
  return {
      {"EmptyText", "", "EParserError: OBJECT expected on line 1"},
      {"BlanksOnly", " \r\n\t\x01\n ", "EParserError: OBJECT expected on line 3"},
      {"NotAKeyword", "\nbegin A end", "EParserError: OBJECT expected on line 2"},
      {"NoClassName", "object\n", "EParserError: Identifier expected on line 2"},
      {"HeaderThenEndOfText", "object Memo1: TMemo\n",
       "EParserError: Identifier expected on line 2"},
      {"NoClassAfterColon", "object A:\n  1 end", "EParserError: Identifier expected on line 2"},
      {"IndexNotANumber", "object A: TA [x] end", "EParserError: Number expected on line 1"},
      {"IndexAFloat", "object A: TA [1.5] end", "EParserError: Number expected on line 1"},
      {"IndexNotClosed", "object A: TA [1\nend", "EParserError: '']'' expected on line 2"},
      {"IndexDoesNotConvert", "object A: TA [-] end",
       "EConvertError: '-' is not a valid integer value"},
      {"NoEquals", "object A: TA\n  Left = 1\n\n  Top 2\nend",
       "EParserError: ''='' expected on line 4"},
      {"NoIdentifierAfterPoint", "object A: TA\n  Font. = 1\nend",
       "EParserError: Identifier expected on line 2"},
      {"PathStartsWithASymbol", "object A: TA\n  = 1\nend",
       "EParserError: Identifier expected on line 2"},
      {"EndOfTextInProperties", "object A: TA\n  Left = 1\n",
       "EParserError: Identifier expected on line 3"},
      {"NulInProperties", std::string("object A: TA\n Left = 1\0end", 26),
       "EParserError: Identifier expected on line 2"},
      {"PropertyAfterNestedBlock", "object A: TA\n  object B: TB\n  end\n  Left = 1\nend",
       "EParserError: OBJECT expected on line 4"},
      {"EndOfTextAfterNestedBlock", "object A: TA\n  object B: TB\n  end\n",
       "EParserError: OBJECT expected on line 4"},
      {"UnclosedStringAfterTheEnd", "object A: TA\nend 'abc",
       "EParserError: Invalid string constant on line 2"},
  };
}

// Points in an identifier value must touch the next part: Pru. Memo1 fails, though a property path
// may be written Font . Name. Lists take no commas while sets require them. In binary data blanks
// may separate pairs but not the two digits of one pair, so {0 A} fails where {0a 1B} is read.
std::vector<FaultCase> valueFaults() {
  // A string has to close before the line ends, and CR, LF, NUL and the end of the text all cut it
  // short with the same message. Faults inside binary data are reported on the line reached there,
  // not the line of the opening brace. BinaryNul and StringMeetsNul both give 26 as the full
  // length of their literal, counting the NUL.
  return {
      {"ClosingParenthesis", "object A: TA\n  P = )\nend",
       "EParserError: Invalid property value on line 2"},
      {"ClosingBracket", "object A: TA P = ] end",
       "EParserError: Invalid property value on line 1"},
      {"EqualsSign", "object A: TA P = = end", "EParserError: Invalid property value on line 1"},
      {"Colon", "object A: TA P = : end", "EParserError: Invalid property value on line 1"},
      {"PlusSign", "object A: TA P = + end", "EParserError: Invalid property value on line 1"},
      {"ByteAbove127", "object A: TA P = \xE9 end",
       "EParserError: Invalid property value on line 1"},
      {"EndOfText", "object A: TA\n  P =\n", "EParserError: Invalid property value on line 3"},
      {"EndOfTextInAList", "object A: TA\n  P = (\n    1\n",
       "EParserError: Invalid property value on line 4"},
      {"SymbolInAList", "object A: TA P = (1, 2) end",
       "EParserError: Invalid property value on line 1"},
      {"PlusThenNotAText", "object A: TA\n  P = 'a' +\n    1\nend",
       "EParserError: String expected on line 3"},
      {"PlusThenEndOfText", "object A: TA\n  P = 'a' +\n",
       "EParserError: String expected on line 3"},
      {"PointThenBlank", "object A: TA\n  P = Pru. Memo1\nend",
       "EParserError: Identifier expected on line 2"},
      {"PointThenDigit", "object A: TA P = Pru.1 end",
       "EParserError: Identifier expected on line 1"},
      {"PointThenEndOfText", "object A: TA P = Pru.",
       "EParserError: Identifier expected on line 1"},
      {"SetElementAFloat", "object A: TA P = [1.5] end",
       "EParserError: Identifier expected on line 1"},
      {"SetElementAfterComma", "object A: TA P = [a,] end",
       "EParserError: Identifier expected on line 1"},
      {"SetWithoutComma", "object A: TA\n  P = [a\n  b] end",
       "EParserError: '','' expected on line 3"},
      {"SetDottedElement", "object A: TA P = [a.b] end", "EParserError: '','' expected on line 1"},
      {"CollectionWithoutItem", "object A: TA\n  P = <\n    thing\n  > end",
       "EParserError: item expected on line 3"},
      {"CollectionAtEndOfText", "object A: TA\n  P = <item end\n",
       "EParserError: item expected on line 3"},
      {"CollectionItemIndex", "object A: TA P = <item [x] end> end",
       "EParserError: Number expected on line 1"},
      {"CollectionItemIndexNotClosed", "object A: TA P = <item [1 end> end",
       "EParserError: '']'' expected on line 1"},
      {"CollectionItemAtEndOfText", "object A: TA P = <item\n",
       "EParserError: Identifier expected on line 2"},
      {"BinaryOddDigits", "object A: TA P = {0A1} end",
       "EParserError: Invalid binary value on line 1"},
      {"BinaryNotHex", "object A: TA P = {0G} end", "EParserError: Invalid binary value on line 1"},
      {"BinaryPairSplitByABlank", "object A: TA P = {0 A} end",
       "EParserError: Invalid binary value on line 1"},
      {"BinaryEndOfText", "object A: TA\n  P = {\n    0A1B\n",
       "EParserError: Invalid binary value on line 4"},
      {"BinaryFaultOnItsThirdLine", "object A: TA\n  P = {\n    0A1B\n    0Z}\nend",
       "EParserError: Invalid binary value on line 4"},
      {"BinaryNul", std::string("object A: TA P = {0A\0} end", 26),
       "EParserError: Invalid binary value on line 1"},
      {"StringMeetsLF", "object A: TA\n  P = 'abc\nend",
       "EParserError: Invalid string constant on line 2"},
      {"StringMeetsCR", "object A: TA\n  P = 'abc\r\nend",
       "EParserError: Invalid string constant on line 2"},
      {"StringOnTheLineAfterTheEqualsSign", "object A: TA\n  P =\n    'abc\nend",
       "EParserError: Invalid string constant on line 3"},
      {"StringMeetsNul", std::string("object A: TA P = 'a\0b' end", 26),
       "EParserError: Invalid string constant on line 1"},
      {"StringMeetsEndOfText", "object A: TA P = 'abc",
       "EParserError: Invalid string constant on line 1"},
      {"StringSecondPartUnclosed", "object A: TA P = 'abc'#13'd\n",
       "EParserError: Invalid string constant on line 1"},
  };
}

// These messages quote the number and give no line; the type letter is left out of the quote.
// Integers too large for 64 bits raise instead of turning into Float. The case - 'abc fixes the
// order: the number is converted before the next token is scanned, otherwise the open string would
// be reported first.
std::vector<FaultCase> conversionFaults() {
  // The limits follow from the target types. $10000000000000000 is 2^64, one more than 64 bits can
  // hold, and 1E19 exceeds the Int64 maximum of about 9.22E18. Currency refuses
  // -9223372036854775808 as well, although Int64 without the letter accepts that value in
  // numberCases.
  return {
      {"MinusAlone", "object A: TA\n  P = -\nend",
       "EConvertError: '-' is not a valid integer value"},
      {"DollarAlone", "object A: TA P = $ end", "EConvertError: '$' is not a valid integer value"},
      {"BeyondInt64", "object A: TA P = 9223372036854775808 end",
       "EConvertError: '9223372036854775808' is not a valid integer value"},
      {"BelowInt64", "object A: TA P = -9223372036854775809 end",
       "EConvertError: '-9223372036854775809' is not a valid integer value"},
      {"HexBeyond64Bits", "object A: TA P = $10000000000000000 end",
       "EConvertError: '$10000000000000000' is not a valid integer value"},
      {"TwoPoints", "object A: TA P = 1.2.3 end",
       "EConvertError: '1.2.3' is not a valid floating point value"},
      {"ExponentWithoutDigits", "object A: TA P = 1e end",
       "EConvertError: '1e' is not a valid floating point value"},
      {"MinusInside", "object A: TA P = 5-3 end",
       "EConvertError: '5-3' is not a valid floating point value"},
      {"TypeLetterNotInTheMessage", "object A: TA P = 1.2.3c end",
       "EConvertError: '1.2.3' is not a valid floating point value"},
      {"SingleBeyondFloatRange", "object A: TA P = 1E39s end",
       "EConvertError: '1E39' is not a valid floating point value"},
      {"SingleJustBeyondTheLargestFloat", "object A: TA P = -3.4028236E38S end",
       "EConvertError: '-3.4028236E38' is not a valid floating point value"},
      {"CurrencyBeyondInt64", "object A: TA P = 1E19c end",
       "EConvertError: '1E19' is not a valid floating point value"},
      {"CurrencyAtMostNegativeInt64", "object A: TA P = -9223372036854775808c end",
       "EConvertError: '-9223372036854775808' is not a valid floating point value"},
      {"ConversionBeforeTheNextToken", "object A: TA P = - 'abc",
       "EConvertError: '-' is not a valid integer value"},
      {"IndexInACollectionItem", "object A: TA P = <item [$] end> end",
       "EConvertError: '$' is not a valid integer value"},
  };
}

INSTANTIATE_TEST_SUITE_P(TextReaderStructure, TextReaderFault, testing::ValuesIn(structureFaults()),
                         faultName);
INSTANTIATE_TEST_SUITE_P(TextReaderValues, TextReaderFault, testing::ValuesIn(valueFaults()),
                         faultName);
INSTANTIATE_TEST_SUITE_P(TextReaderConversions, TextReaderFault,
                         testing::ValuesIn(conversionFaults()), faultName);

// A first line of exactly the given length: the header and P = 'xxx...'.
std::string headerLine(std::size_t length) {
  // The 19 is the 18 characters up to and including the opening quote plus the closing quote. The
  // length must be at least 19, because the unsigned subtraction would wrap below that.
  return "object A: TA P = '" + std::string(length - 19, 'x') + "'";
}

// The header line, then a second line of exactly the given length holding P = 'xxx...'.
std::string secondLine(std::size_t length) {
  // Here the fixed part of the second line is 8 characters: seven up to the opening quote and the
  // closing one. The first line with its LF takes 13 bytes, which is why a case below uses
  // substr(13) to keep just the long line.
  return "object A: TA\n  P = '" + std::string(length - 8, 'x') + "'";
}

// A window is 4096 bytes, with positions counted from 1. When more text than that remains, an LF
// must lie within the first 4095 bytes. An LF that is the window's first byte does not serve:
// otherwise the next window would start at the long line and 4094 bytes would be read there too,
// as in the secondLine case. Text that fits entirely needs no LF, so 4096 bytes on one line are
// read and 4097 are not.
TEST(TextReaderLineLength, TheWindowRule) {
  const struct {
    const char* name;
    std::string text;
    std::string outcome;
  } cases[] = {
      // The first window begins with an empty line: the LF after 4093 bytes is its byte 4095.
      {"4093 bytes after the empty line that begins a window", "\n" + headerLine(4093) + "\nend\n",
       "read"},
      {"4094 bytes after the empty line that begins a window", "\n" + headerLine(4094) + "\nend\n",
       "EParserError: Line too long on line 2"},
      // The second window begins with the long line: its LF may be byte 4095.
      {"4094 bytes at the start of a window", secondLine(4094) + "\nend\n", "read"},
      {"4095 bytes at the start of a window", secondLine(4095) + "\nend\n",
       "EParserError: Line too long on line 2"},
      {"a third line of 5000 characters",
       "object A: TA\n  Left = 1\n" + secondLine(5000).substr(13) + "\nend\n",
       "EParserError: Line too long on line 3"},
      {"a one-line text of 4096 bytes", headerLine(4092) + " end", "read"},
      {"a one-line text of 4097 bytes", headerLine(4093) + " end",
       "EParserError: Line too long on line 1"},
      {"a fault before the long line comes first", "object A: TA\n  P 1\n" + std::string(5000, 'x'),
       "EParserError: ''='' expected on line 2"},
      {"the one token after the end is on the long line",
       "object A: TA\nend\n" + std::string(5000, 'x'), "EParserError: Line too long on line 3"},
      {"a NUL does not shorten the window",
       std::string("object A: TA end\0", 17) + std::string(5000, 'x'),
       "EParserError: Line too long on line 1"},
      {"CR alone ends no line", "object A: TA\r  P = 1\r" + std::string(5000, 'x'),
       "EParserError: Line too long on line 1"},
  };
  // EXPECT_EQ lets the remaining cases run after a failure, and the name identifies the case
  // without relying on a text of thousands of characters.
  for (const auto& c : cases) EXPECT_EQ(outcomeOf(c.text), c.outcome) << c.name;
}

// Runs call on a thread with a 1 MB stack, where the platform allows choosing it.
void onSmallStack(const std::function<void()>& call) {
#if defined(_WIN32)
  call();  // the main thread's stack is 1 MB there
#else
  // Carries the call in and a possible exception out through the single pointer that a pthread
  // start function receives. It lives on the caller's stack, which is sound because the thread is
  // joined before this function returns.
  struct Job {
    const std::function<void()>* call;
    std::exception_ptr failure;
  } job{&call, nullptr};
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1 << 20), 0);
  pthread_t thread;
  // Captures nothing, so that it converts to the plain function pointer pthread_create takes.
  auto run = [](void* arg) -> void* {
    auto* j = static_cast<Job*>(arg);
    // An exception that left the thread's start function would end the whole process. It is stored
    // here and raised again on the calling thread, where googletest can report it.
    try {
      (*j->call)();
    } catch (...) {
      j->failure = std::current_exception();
    }
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
  // Must come before job.failure is read: the join guarantees the thread has finished writing it
  // and no longer uses job or call.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  if (job.failure) std::rethrow_exception(job.failure);
#endif
}

// How deep blocks, lists and collections nest in a tree, the root block being level 1.
int depthOf(const Value& value);
// Takes the deepest line, not the sum, and gives 0 for an empty list of properties, since a
// property adds no level of its own.
int depthOfLines(const std::vector<PropertyLine>& lines) {
  int depth = 0;
  for (const PropertyLine& line : lines) depth = std::max(depth, depthOf(line.value));
  return depth;
}
// A list or collection counts as one level even when empty, and a collection item adds none. For
// (1 (2)) the inner list gives 1 and the outer 2; inside a root block the total is 3. This has to
// match the way the reader counts, or the comparison with kMaxNesting fails.
int depthOf(const Value& value) {
  if (const List* list = value.get<List>()) {
    int depth = 0;
    for (const Value& item : list->items) depth = std::max(depth, depthOf(item));
    return depth + 1;
  }
  if (const Collection* collection = value.get<Collection>()) {
    int depth = 0;
    for (const CollectionItem& item : collection->items)
      depth = std::max(depth, depthOfLines(item.properties));
    return depth + 1;
  }
  return 0;
}
// Properties and child blocks are alternatives for the deepest path, so the larger depth is taken
// and one is added for the block itself.
int depthOf(const ObjectBlock& block) {
  int depth = depthOfLines(block.properties);
  for (const ObjectBlock& child : block.children) depth = std::max(depth, depthOf(child));
  return depth + 1;
}

// Texts nested `levels` deep, the root block included; the opening of level n stands on line n.
struct Nesting {
  const char* name;
  std::string (*text)(std::size_t levels);
};

std::string nestedBlocks(std::size_t levels) {
  // One opening per line is what ties level n to line n, and the expected line numbers in the
  // tests below depend on it.
  return repeat("object A\n", levels) + repeat("end\n", levels);
}
std::string nestedLists(std::size_t lists) {
  return "object A\n  P = " + repeat("(\n", lists) + repeat(")", lists) + " end";
}
std::string nestedCollections(std::size_t collections) {
  // The property P of each item holds the next collection, so each repetition adds one level and
  // one line. The innermost value is the 1.
  return "object A\n  P = " + repeat("<item P =\n", collections) + "1" +
         repeat(" end>", collections) + " end";
}
// The lambdas subtract the root block, so the same number of levels means the same depth for each
// entry. levels must be at least 1, as the subtraction is unsigned.
const Nesting kNestings[] = {
    {"blocks", nestedBlocks},
    {"lists", [](std::size_t levels) { return nestedLists(levels - 1); }},
    {"collections", [](std::size_t levels) { return nestedCollections(levels - 1); }},
};

TEST(TextReaderNesting, TheDeepestLevelIsReadOnASmallStack) {
  for (const Nesting& nesting : kNestings) {
    onSmallStack([&] {
      // Building the tree, converting it, measuring it and destroying the temporaries all happen
      // on the small stack. With 256 levels in 1048576 bytes there are about 4096 bytes for each
      // level, so larger stack frames in the recursion can make this test crash.
      EXPECT_EQ(depthOf(toBlock(readPropertyText(nesting.text(kMaxNesting)))), kMaxNesting)
          << nesting.name;
    });
  }
}

TEST(TextReaderNesting, OneLevelMoreFailsAtTheTokenThatOpensIt) {
  for (const Nesting& nesting : kNestings) {
    for (std::size_t levels : {std::size_t{kMaxNesting} + 1, std::size_t{1000000}}) {
      onSmallStack([&] {
        EXPECT_EQ(outcomeOf(nesting.text(levels)), "EParserError: Nesting too deep on line 257")
            << nesting.name << ' ' << levels;
      });
    }
  }
}

TEST(TextReaderNesting, BlocksListsAndCollectionsCountTogether) {
  // The root block, then lists and collections taking turns.
  auto mixed = [](std::size_t levels) {
    std::string text = "object A P =\n";
    // Collects the closings in opening order with their characters reversed, then reverses the
    // whole string once at the end. This avoids inserting at the front for each level. For three
    // levels it holds )>dne and a blank, which turns into " end>)", closing the collection before
    // the list around it.
    std::string close;  // backwards
    for (std::size_t level = 2; level <= levels; ++level) {
      text += level % 2 == 0 ? "(\n" : "<item P =\n";
      close += level % 2 == 0 ? ")" : ">dne ";
    }
    return text + "1" + std::string(close.rbegin(), close.rend()) + " end";
  };
  onSmallStack([&] {
    // Separate counters for lists and collections would each reach about half the limit here and
    // let the next two texts go deeper, so the pair of expectations pins one shared count.
    EXPECT_EQ(depthOf(toBlock(readPropertyText(mixed(kMaxNesting)))), kMaxNesting);
    EXPECT_EQ(outcomeOf(mixed(kMaxNesting + 1)), "EParserError: Nesting too deep on line 257");
    EXPECT_EQ(outcomeOf(mixed(1000000)), "EParserError: Nesting too deep on line 257");
  });
  // A block inside blocks whose property holds a list: the list is one level deeper.
  const std::string blocksThenList =
      repeat("object A\n", kMaxNesting) + "P = (1) " + repeat("end\n", kMaxNesting);
  EXPECT_EQ(outcomeOf(blocksThenList), "EParserError: Nesting too deep on line 257");
}

}  // namespace

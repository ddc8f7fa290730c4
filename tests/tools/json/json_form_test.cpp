// The JSON form: the documented form of each value kind, the round trip back to the text that
// format writes, and the JSON that from-json refuses.
#include "tools/proptext/json/json_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "tests/support/random_trees.h"
#include "tests/support/whole_files.h"

namespace {

using namespace pru::proptext;
using proptext::json::fromJson;
using proptext::json::JsonFormError;
using proptext::json::toJson;

// This is the yardstick of the round trips: reading and writing settles spelling and layout, so
// two texts of the same tree can be compared as strings. Text that does not read throws.
std::string formatted(const std::string& text) {
  return writePropertyText(readPropertyText(text));
}

// What from-json writes for what to-json made of the text.
std::string roundTrip(const std::string& text) {
  // The spelling of the input is already lost in the first read, so the result has to be compared
  // with formatted(text), not with the text itself.
  return writePropertyText(fromJson(toJson(readPropertyText(text))));
}

// The JSON of one property line's value, as to-json writes it.
std::string valueForm(const std::string& value) {
  // The value becomes the only property of a block without nested blocks, so the JSON around it is
  // known and can be cut away.
  const std::string json = toJson(readPropertyText("object A: T\n  X = " + value + "\nend\n"));
  const std::string key = "\"value\": ";
  const std::size_t from = json.find(key) + key.size();
  // The first "value" key is the outer one, since those inside a collection come later. Searching
  // from the back finds the brace that closes the property line; the indentation in the pattern
  // keeps braces nested deeper from matching.
  const std::size_t to = json.rfind("}\n  ],");
  return json.substr(from, to - from);
}

TEST(JsonForm, EachValueKindHasItsForm) {
  // Several rows sit on a limit. 2147483648 is one more than 32 bits hold, and 9007199254740993 is
  // 2^53 + 1, which a double cannot hold, hence the string. Currency counts ten-thousandths, so
  // 15000c is 1.5. The nearest double to 9.22337203685477E18 is 9223372036854769664, which gives
  // the odd-looking 922337203685476.9664. The units 55357 and 56832 form a surrogate pair and
  // become one character of four UTF-8 bytes; 55296 alone is half a pair, has no UTF-8 form and
  // needs utf16.
  const struct {
    const char* text;
    // Compared exactly, including the line breaks and indentation of nested lists and collections.
    const char* json;
  } cases[] = {
      {"-11", "-11"},
      {"2147483648", "{\"int64\": 2147483648}"},
      {"9007199254740993", "{\"int64\": \"9007199254740993\"}"},
      {"-9223372036854775808", "{\"int64\": \"-9223372036854775808\"}"},
      {"$FFFFFFFFFFFFFFFF", "-1"},
      {"1E15", "{\"float\": 1E15}"},
      {"0.00001", "{\"float\": 1E-5}"},
      {"1.5E-7", "{\"float\": 1.5E-7}"},
      {"0.1s", "{\"single\": 0.100000001490116}"},
      {"45000.5d", "{\"date\": 45000.5}"},
      {"15000c", "{\"currency\": 1.5}"},
      {"-1c", "{\"currency\": -0.0001}"},
      {"9.22337203685477E18c", "{\"currency\": \"922337203685476.9664\"}"},
      {"'it'#39's'", "\"it's\""},
      {"'a'#9#0#13#10'\"\\'", "\"a\\t\\u0000\\r\\n\\\"\\\\\""},
      {"'grabaci'#243'n'#8364", "\"grabaci\xC3\xB3n\xE2\x82\xAC\""},
      {"#55357#56832", "\"\xF0\x9F\x98\x80\""},
      {"'a'#55296", "{\"utf16\": [97, 55296]}"},
      {"clBtnFace", "{\"ident\": \"clBtnFace\"}"},
      {"Pru.Memo1", "{\"ident\": \"Pru.Memo1\"}"},
      {"TRUE", "true"},
      {"nil", "null"},
      {"Null", "{\"null\": null}"},
      {"[fsBold, 3, -, $]", "{\"set\": [\"fsBold\", \"3\", \"-\", \"$\"]}"},
      {"[]", "{\"set\": []}"},
      {"{0a1B}", "{\"binary\": \"0A1B\"}"},
      {"()", "[]"},
      {"(1 'a')", "[\n      1,\n      \"a\"\n    ]"},
      {"<>", "{\"collection\": []}"},
      {"<item [5] A = 1 end item end>",
       "{\"collection\": [\n      [\n        {\"path\": \"A\", \"value\": 1}\n      ],\n      []\n "
       "   ]}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valueForm(c.text), c.json) << c.text;
    // Here the whole block stands on one line. That makes no difference to the comparison, because
    // both sides pass through the reader first.
    const std::string text = std::string("object A: T X = ") + c.text + " end";
    EXPECT_EQ(roundTrip(text), formatted(text)) << c.text;
  }
}

TEST(JsonForm, BlocksKeepTheirKindNameAndIndex) {
  // One text covers all three kinds of block, a root with an index, and a TLabel without a name.
  const std::string text =
      "inherited F: TPru [2]\n  object TLabel\n  end\n  inline B: TButton\n  end\nend\n";
  const std::string json = toJson(readPropertyText(text));
  // Searching for the members as one run of text checks their order and layout as well as their
  // values.
  EXPECT_NE(json.find("\"kind\": \"inherited\",\n  \"name\": \"F\",\n  \"class\": \"TPru\",\n"
                      "  \"index\": 2,"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"class\": \"TLabel\""), std::string::npos);
  // A block without a name leaves the member out instead of writing an empty string.
  EXPECT_EQ(json.find("\"name\": \"\""), std::string::npos);
  EXPECT_NE(json.find("\"kind\": \"inline\""), std::string::npos);
  EXPECT_EQ(roundTrip(text), formatted(text));
}

// The fuzz seeds and the examples: every one that reads comes back as format writes it.
TEST(JsonForm, SeedsAndExamplesComeBackAsFormatWritesThem) {
  const std::filesystem::path examples = PRU_EXAMPLES;
  std::vector<std::filesystem::path> files;
  // The corpus folder is found relative to the examples folder, so the two have to keep their
  // places in the source tree.
  for (const auto& folder : {examples, examples / "../fuzz/corpus"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  int read = 0;
  for (const auto& file : files) {
    const std::string text = testing_support::readBytes(file.string());
    std::string expected;
    // Only the plain read is guarded. A file that does not read is skipped, but an exception from
    // roundTrip below escapes and fails the test.
    try {
      expected = formatted(text);
    } catch (const Exception&) {
      continue;
    }
    ++read;
    EXPECT_EQ(roundTrip(text), expected) << file;
  }
  // Without this count the test would pass even if every file were skipped. At least 21 have to be
  // read.
  EXPECT_GT(read, 20);
}

TEST(JsonForm, RandomTreesComeBack) {
  // The seeds are fixed, so each run builds the same 200 trees, and the seed printed on a failure
  // is enough to build the failing one again.
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    changes_testing::Random random(seed);
    const PropertyTree tree = toTree(changes_testing::randomTree(random));
    EXPECT_EQ(writePropertyText(fromJson(toJson(tree))), writePropertyText(tree)) << seed;
  }
}

// Values that no text reads but a tree may hold: infinities and NAN, a 64-bit kind with a
// small value.
TEST(JsonForm, ValuesBeyondTheReadersComeBack) {
  // The block is filled directly, without the reader. The names F and S occur four times each, so
  // the round trip also has to keep repeated names and their order.
  ObjectBlock b;
  b.className = "T";
  const double inf = std::numeric_limits<double>::infinity();
  for (double d : {inf, -inf, std::nan(""), -std::nan("")}) {
    b.properties.push_back({"F", Float{d}});
    b.properties.push_back({"S", Single{static_cast<float>(d)}});
  }
  b.properties.push_back({"I", Int64{5}});
  // The smallest 64-bit count of ten-thousandths, -9223372036854775808, is the amount
  // -922337203685477.5808 expected below.
  b.properties.push_back({"C", Currency{std::numeric_limits<std::int64_t>::min()}});
  const PropertyTree tree = toTree(b);
  const std::string json = toJson(tree);
  EXPECT_NE(json.find("{\"float\": \"-INF\"}"), std::string::npos) << json;
  EXPECT_NE(json.find("{\"currency\": \"-922337203685477.5808\"}"), std::string::npos) << json;
  // Comparing the written texts also works for NAN, which is never equal to itself as a number.
  EXPECT_EQ(writePropertyText(fromJson(json)), writePropertyText(tree));
}

// What jq makes of numbers (doubles, its own spelling) reads back the same.
TEST(JsonForm, NumbersAsOtherWritersSpellThem) {
  // A bare number with a whole value is read as an integer however it is spelled, so 1e+15 comes
  // out as 1000000000000000, while the same amount under "float" stays 1E15. A "single" given as a
  // string is rounded to the nearest float, which is why 0.1 comes back as 0.100000001490116s.
  const std::string json =
      R"({"class": "T", "properties": [
        {"path": "A", "value": 1.0}, {"path": "B", "value": 1e+15},
        {"path": "C", "value": {"float": 1000000000000000}},
        {"path": "D", "value": {"currency": 1.5e0}}, {"path": "E", "value": {"int64": 5e9}},
        {"path": "F", "value": {"single": "0.1"}}]})";
  EXPECT_EQ(writePropertyText(fromJson(json)),
            "object T\r\n  A = 1\r\n  B = 1000000000000000\r\n  C = 1E15\r\n  D = 15000c\r\n"
            "  E = 5000000000\r\n  F = 0.100000001490116s\r\nend\r\n");
}

TEST(JsonForm, RefusesWhatIsNotTheForm) {
  // Many rows lie just past a limit: 9223372036854775808 is one above the largest signed 64-bit
  // number, 1.23456 has five decimals where a currency holds four, ABC has an odd number of
  // digits, and 65536 is one above the largest UTF-16 unit. The byte C3 opens a two-byte UTF-8
  // sequence that never ends. The first row has 13 characters, so the error is reported at column
  // 14, just past its end.
  const struct {
    const char* json;
    // A part of the message is enough to match; where the row includes the path, the reported
    // place is checked too.
    const char* message;
  } cases[] = {
      {"{\"class\": \"T\"", "parse error at line 1, column 14"},
      {"", "parse error"},
      {"[]", "at the top: an object is due"},
      {"{}", "at the top: a block needs its \"class\""},
      {R"({"class": "T", "blocks": [{"class": "1X"}]})",
       "at /blocks/0/class: \"1X\" is not an identifier"},
      {R"({"class": "T", "colour": 1})", "at the top: unknown member \"colour\""},
      {R"({"class": "T", "properties": [{"path": "end", "value": 1}]})",
       "at /properties/0/path: a path cannot begin with the word end"},
      {R"({"class": "T", "properties": [{"path": "A..B", "value": 1}]})",
       "\"A..B\" is not identifiers joined by points"},
      {R"({"class": "T", "properties": [{"path": "A", "value": 1.5}]})",
       "at /properties/0/value: a whole number is due"},
      {R"({"class": "T", "properties": [{"path": "A", "value": {"int64": "12x"}}]})",
       "\"12x\" is not a whole number of 64 bits"},
      {R"({"class": "T", "properties": [{"path": "A", "value": {"int64": 9223372036854775808}}]})",
       "beyond 64 bits"},
      {R"({"class": "T", "properties": [{"path": "A", "value": {"currency": "1.23456"}}]})",
       "the amount is not a currency amount"},
      {R"({"class": "T", "properties": [{"path": "A", "value": {"colour": 1}}]})",
       "unknown value kind \"colour\""},
      {R"({"class": "T", "properties": [{"path": "A", "value": {"set": ["a b"]}}]})",
       "neither an identifier nor an integer"},
      {R"({"class": "T", "properties": [{"path": "A", "value": {"set": [""]}}]})",
       "neither an identifier nor an integer"},
      {R"({"class": "T", "properties": [{"path": "A", "value": {"binary": "ABC"}}]})",
       "pairs of hexadecimal digits"},
      {R"({"class": "T", "properties": [{"path": "A", "value": {"utf16": [65536]}}]})",
       "a UTF-16 unit is 0 to 65535"},
      {"{\"class\": \"T\", \"properties\": [{\"path\": \"A\", \"value\": \"\xC3\"}]}",
       "parse error"},
      {R"({"class": "T", "index": -1})", "an index is never negative"},
      {R"({"class": "T", "properties": [{"path": "A", "value": {"float": 1E400}}]})",
       "number overflow parsing '1E400'"},
  };
  for (const auto& c : cases) {
    try {
      fromJson(c.json);
      // Reached only when fromJson accepts the input. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << c.json;
    } catch (const JsonFormError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << "\n"
                                                                          << e.what();
    }
  }
  // Nesting as deep as the reader refuses is refused before any recursion runs out of stack.
  const std::string deep = R"({"class": "T", "properties": [{"path": "A", "value": )" +
                           std::string(100000, '[') + std::string(100000, ']') + "}]}";
  // The brackets balance, so the depth of 100000 is what has to be refused, and with the same
  // exception type as any other bad input.
  EXPECT_THROW(fromJson(deep), JsonFormError);
}

}  // namespace

// INT_MIN, INT_MAX, -1 and 0 in every font and bounds property of the memo and the window on
// the headless backend: each is read, kept as its model says, saved, and read back to the same
// file; and the window's scale check on controls at the ends of int.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/font.h"
#include "tests/reading/reading_fixture.h"
#include "tests/support/integer_extremes.h"

namespace {

using testing_support::ExtremeCase;
using testing_support::ownLines;
using testing_support::ownValue;

// What the headless backend makes of the window's bounds and measures: it keeps them as they
// are given, adds the frame (4 + 4 wide, 23 + 4 high) to a held client size above 0, up to
// INT_MAX, and measures the window's font for the TextHeight that it saves.
testing_support::SavedLine savedOnHeadless(const ExtremeCase& c) {
  if (const auto kept = testing_support::keptByTheLiveObject(c)) return *kept;
  const std::string property = c.property;
  const std::string value = std::to_string(c.value);
  if (property == "ClientWidth") return {"Width", c.value > 0 ? value : "364"};
  if (property == "ClientHeight") return {"Height", c.value > 0 ? value : "220"};
  if (property == "TextHeight") return {"TextHeight", "13"};
  return {property, value};
}

class IntegerExtremes : public testing_support::ReadingFixture,
                        public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(IntegerExtremes, AreKeptSavedAndReadBackAsTheyWereSaved) {
  const ExtremeCase& c = GetParam();
  platform::TComponent& target =
      c.window ? static_cast<platform::TComponent&>(*window) : *window->Memo1;
  const testing_support::ExtremeOutcome outcome = testing_support::readSaveAndReadBack(target, c);
  const testing_support::SavedLine expected = savedOnHeadless(c);
  EXPECT_EQ(ownValue(outcome.saved, expected.name), expected.value) << outcome.saved;
  EXPECT_EQ(ownLines(outcome.savedAgain), ownLines(outcome.saved));
}

INSTANTIATE_TEST_SUITE_P(FontAndBounds, IntegerExtremes,
                         ::testing::ValuesIn(testing_support::extremeCases()),
                         [](const auto& info) { return extremeCaseName(info.param); });

// The headless model's measures of fonts at the ends of int: "0" is MulDiv(-h, 13, 11) high
// (MulDiv's -1 where that passes int) and every character MulDiv(|h|, 6, 11) wide.
TEST_F(IntegerExtremes, FontsOfEveryHeightAreMeasured) {
  const struct {
    int height;
    int textHeight;
    const char* lines;
  } cases[] = {
      {INT_MIN, -1, "'P'|'r'|'u'"},
      {INT_MIN + 1, -1, "'P'|'r'|'u'"},
      {INT_MAX, INT_MAX, "'P'|'r'|'u'"},
      {-1, 1, "'Prueba de '|'grabaci'#243'n/lectura'|'de componentes'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    readFile(*window, "object Pru: TPru\n  Font.Height = " + std::to_string(c.height) + "\nend\n");
    EXPECT_EQ(window->TextHeight(), c.textHeight);
    // The memo follows the window's font: a character wider than its text area stands alone on
    // its line.
    const std::string memo = funciones::ComponenteATexto(*window->Memo1);
    std::string firstLines;
    std::size_t at = memo.find("Lines.Strings = (\r\n");
    ASSERT_NE(at, std::string::npos) << memo;
    for (int i = 0; i < 3; ++i) {
      const std::size_t from = memo.find('\'', at);
      const std::size_t to = memo.find("\r\n", from);
      std::string line = memo.substr(from, to - from);
      if (line.back() == ')') line.pop_back();
      firstLines += (i == 0 ? "" : "|") + line;
      at = to;
    }
    EXPECT_EQ(firstLines, c.lines);
  }
}

// Rescaled controls whose edges pass the ends of int: a left or top beyond int is MulDiv's -1,
// an edge that passes int stops at its end, and so does the size measured from it.
TEST_F(IntegerExtremes, TheScaleCheckRescalesControlsAtTheEndsOfInt) {
  const struct {
    const char* memo;
    int textHeight;
    platform::native::Bounds expected;
  } cases[] = {
      {"Left = 2147483647\n  Top = -2147483648\n  Width = 2147483647\n  Height = -2147483648",
       1,
       {-1, -1, 0, 0}},
      {"Left = 2147483647\n  Top = -2147483648\n  Width = 2147483647\n  Height = -2147483648",
       26,
       {1073741824, -1073741824, 0, 0}},
      {"Left = 1\n  Top = -1\n  Width = 2147483647\n  Height = -2147483648",
       26,
       {1, -1, 1073741823, -1073741823}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memo);
    readFile(*window->Memo1, std::string("object Memo1: TMemo\n  ") + c.memo + "\nend\n");
    readFile(*window,
             "object Pru: TPru\n  TextHeight = " + std::to_string(c.textHeight) + "\nend\n");
    const platform::TControl& memo = *window->Memo1;
    EXPECT_EQ((platform::native::Bounds{memo.Left(), memo.Top(), memo.Width(), memo.Height()}),
              c.expected);
    EXPECT_EQ(testing_support::peerBounds(memo), c.expected);
  }
}

// The size in points of a font at the ends of int, at 72 pixels per inch where no MulDiv
// passes int: the negation of INT_MIN stops at INT_MAX.
TEST(FontSizeAtTheEndsOfInt, NegatesWithoutPassingInt) {
  platform::TFont font(72);
  font.SetHeight(INT_MIN);
  EXPECT_EQ(font.Size(), INT_MAX);
  font.SetSize(INT_MIN);
  EXPECT_EQ(font.Height(), INT_MAX);
  font.SetSize(INT_MAX);
  EXPECT_EQ(font.Height(), -INT_MAX);
}

}  // namespace

// diffTrees: matching by path, what counts as a change and what does not, and each change's line.
#include <pru/proptext/tree_diff.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/changes/property_texts.h"
#include "tests/support/label_test_name.h"

namespace {

using changes_testing::edited;
using changes_testing::treeOf;

// Reads both texts, compares the trees and writes each change out as its line, in the order
// diffTrees gives them. The order is kept on purpose: the cases compare whole vectors, so a change
// reported in another place fails a case as surely as a missing one.
std::vector<std::string> changeLines(std::string_view old, std::string_view now) {
  std::vector<std::string> lines;
  for (const pru::proptext::Change& change : pru::proptext::diffTrees(treeOf(old), treeOf(now))) {
    // A new string for each change, since appendChangeLine adds to the end of what it is given;
    // one string shared by the loop would carry the earlier lines along.
    std::string line;
    pru::proptext::appendChangeLine(line, change);
    lines.push_back(line);
  }
  return lines;
}

// The text most cases edit. Since edited replaces only the first match, a search string has to be
// unique or its first match has to be the one meant: "Left = 362" is found once, while "Left = "
// alone would hit the root's line and not Memo1's. Memo1 gives a dotted path and a list, Panel1 a
// block two levels down, and Label1 a last block that can be moved or taken out without touching
// the others.
constexpr const char* kWindow =
    "object Pru: TPru\n"
    "  Left = 362\n"
    "  Top = 189\n"
    "  Caption = 'Pru'\n"
    "  object Memo1: TMemo\n"
    "    Left = 8\n"
    "    Font.Height = -11\n"
    "    Lines.Strings = (\n"
    "      'Prueba de '\n"
    "      'grabaci'#243'n/lectura'\n"
    "      'de componentes')\n"
    "  end\n"
    "  object Panel1: TPanel\n"
    "    object Button1: TButton\n"
    "      Caption = 'Uno'\n"
    "    end\n"
    "  end\n"
    "  object Label1: TLabel\n"
    "    Caption = 'Dos'\n"
    "  end\n"
    "end\n";

// One comparison. Either text may be empty, which stands for a tree with no text at all, so that
// the whole root counts as added or removed.
struct DiffCase {
  // Also the source of the test's name, so it has to differ from the other labels of the table.
  const char* label;
  std::string old;
  std::string now;
  // The lines in the order diffTrees reports them; an empty list asserts that the two texts have
  // no change between them.
  std::vector<std::string> expected;
};

class DiffCases : public testing::TestWithParam<DiffCase> {};

// Compares the complete list, so a case also fails on a change too many, such as a moved line
// reported besides its new value.
TEST_P(DiffCases, GiveTheirChangeLines) {
  EXPECT_EQ(changeLines(GetParam().old, GetParam().now), GetParam().expected);
}

// A std::string, so that the cases can build their texts from it; edited takes its text by value
// and leaves this one as it was for the next case.
const std::string w = kWindow;

// Paths of removed items count in the old text, those of added items in the new one. With 'Prueba
// de ' gone and two lines appended, the new memo holds 'grabaci'#243'n/lectura' at 0, 'de
// componentes' at 1, 'uno' at 2 and 'dos' at 3, hence "- [0]", "+ [2]" and "+ [3]", and nothing
// for the two that only shifted. In the same way Left put behind Caption is the one line reported
// as moved, since Top and Caption keep their order. Repeated paths count from 1, and the first
// goes without a number: A.X, then A.X@2.
INSTANTIATE_TEST_SUITE_P(
    Texts, DiffCases,
    testing::Values(
        DiffCase{"the same text", w, w, {}},
        // Layout alone: indentation, line ends, number forms, texts split otherwise, case of
        // the value words, blanks around the points of a path.
        DiffCase{"layout only",
                 "object A: TA\r\n  X = $FF\r\n  T = 'ab' + 'cd'\r\n  F = 1.0\r\n  B = TRUE\r\n"
                 "  Font . Name = 'x'\r\n  L = ('a'\r\n 'b')\r\nend\r\n",
                 "object A: TA X = 255 T = 'abcd' F = 1 B = True Font.Name = #120 L = ('a' 'b') "
                 "end",
                 {}},
        DiffCase{"a value in a nested block",
                 w,
                 edited(w, "Font.Height = -11", "Font.Height = -13"),
                 {"Pru.Memo1.Font.Height: -11 -> -13"}},
        DiffCase{"a memo line",
                 w,
                 edited(w, "'de componentes'", "'de objetos'"),
                 {"Pru.Memo1.Lines.Strings[2]: 'de componentes' -> 'de objetos'"}},
        DiffCase{"memo lines added and removed",
                 w,
                 edited(edited(w, "      'Prueba de '\n", ""), "'de componentes')",
                        "'de componentes'\n      'uno'\n      'dos')"),
                 {"- Pru.Memo1.Lines.Strings[0]: 'Prueba de '",
                  "+ Pru.Memo1.Lines.Strings[2]: 'uno'", "+ Pru.Memo1.Lines.Strings[3]: 'dos'"}},
        DiffCase{"a block added and one removed",
                 w,
                 edited(edited(w, "      Caption = 'Uno'\n    end\n",
                               "      Caption = 'Uno'\n    end\n    object Button7: TButton\n"
                               "    end\n"),
                        "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n", ""),
                 {"+ Pru.Panel1.Button7: TButton", "- Pru.Label1: TLabel"}},
        DiffCase{"lines added and removed",
                 w,
                 edited(edited(w, "  Top = 189\n", ""), "  Caption = 'Pru'\n",
                        "  Caption = 'Pru'\n  Visible = True\n"),
                 {"- Pru.Top: 189", "+ Pru.Visible: True"}},
        DiffCase{"a line moved",
                 w,
                 edited(edited(w, "  Left = 362\n", ""), "  Caption = 'Pru'\n",
                        "  Caption = 'Pru'\n  Left = 362\n"),
                 {"~ Pru.Left: moved"}},
        DiffCase{"a line moved with a new value is a change",
                 w,
                 edited(edited(w, "  Left = 362\n", ""), "  Caption = 'Pru'\n",
                        "  Caption = 'Pru'\n  Left = 1\n"),
                 {"Pru.Left: 362 -> 1"}},
        DiffCase{"a block moved",
                 w,
                 edited(edited(w, "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n", ""),
                        "  object Memo1: TMemo\n",
                        "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n"
                        "  object Memo1: TMemo\n"),
                 {"~ Pru.Label1: moved"}},
        DiffCase{"a block renamed is removed and added",
                 w,
                 edited(w, "object Label1: TLabel", "object Label2: TLabel"),
                 {"+ Pru.Label2: TLabel", "- Pru.Label1: TLabel"}},
        DiffCase{"a block of another class is removed and added",
                 w,
                 edited(w, "object Label1: TLabel", "object Label1: TStaticText"),
                 {"+ Pru.Label1: TStaticText", "- Pru.Label1: TLabel"}},
        DiffCase{
            "the root renamed",
            w,
            edited(edited(w, "object Pru: TPru", "object Pru_1: TPru"), "Left = 362", "Left = 0"),
            {"Pru_1: object Pru: TPru -> object Pru_1: TPru", "Pru_1.Left: 362 -> 0"}},
        DiffCase{"a nested block's kind and position",
                 w,
                 edited(w, "object Panel1: TPanel", "inline Panel1: TPanel [2]"),
                 {"Pru.Panel1: object Panel1: TPanel -> inline Panel1: TPanel [2]"}},
        DiffCase{"a value of another kind",
                 "object A: TA\n  X = (1 2)\nend\n",
                 "object A: TA\n  X = 12\nend\n",
                 {"A.X: (1 2) -> 12"}},
        DiffCase{"lines of one path told apart",
                 "object A: TA\n  X = 1\n  X = 2\nend\n",
                 "object A: TA\n  X = 1\n  X = 3\nend\n",
                 {"A.X@2: 2 -> 3"}},
        DiffCase{"the first of two lines of one path removed, by its value",
                 "object A: TA\n  X = 1\n  X = 2\nend\n",
                 "object A: TA\n  X = 2\nend\n",
                 {"- A.X: 1"}},
        DiffCase{"the first of two blocks of one name removed, by what it holds",
                 "object A: TA\n  object B: TB\n    T = 1\n  end\n  object B: TB\n    T = 2\n"
                 "  end\nend\n",
                 "object A: TA\n  object B: TB\n    T = 2\n  end\nend\n",
                 {"- A.B: TB"}},
        DiffCase{"an unnamed block by its class",
                 "object TMemo\n  Left = 1\n  object TButton\n  end\nend\n",
                 "object TMemo\n  Left = 2\nend\n",
                 {"TMemo.Left: 1 -> 2", "- TMemo.TButton: TButton"}},
        DiffCase{"a collection item's line",
                 "object A: TA\n  Columns = <\n    item\n      Width = 50\n    end\n    item\n"
                 "      Caption = 'b'\n      Width = 50\n    end>\nend\n",
                 "object A: TA\n  Columns = <\n    item\n      Width = 50\n    end\n    item\n"
                 "      Caption = 'b'\n      Width = 60\n    end\n    item\n    end>\nend\n",
                 {"A.Columns[1].Width: 50 -> 60", "+ A.Columns[2]: item end"}},
        DiffCase{"texts and sets written on one line",
                 "object A: TA\n  T = 'a'#13#10'b'\n  S = [fsBold]\n  D = {00FF}\nend\n",
                 "object A: TA\n  T = 'it''s'\n  S = [fsBold, fsItalic]\n  D = {01}\nend\n",
                 {"A.T: 'a'#13#10'b' -> 'it'#39's'", "A.S: [fsBold] -> [fsBold, fsItalic]",
                  "A.D: {00FF} -> {01}"}},
        DiffCase{"numbers as the writer writes them",
                 "object A: TA\n  F = 0.1\n  C = 15000c\n  S = 0.5s\n  I = 9999999999\nend\n",
                 "object A: TA\n  F = 1E15\n  C = 20000c\n  S = 0.25s\n  I = 1.5d\nend\n",
                 {"A.F: 0.1 -> 1E15", "A.C: 15000c -> 20000c", "A.S: 0.5s -> 0.25s",
                  "A.I: 9999999999 -> 1.5d"}},
        DiffCase{"no text before", "", "object A: TA\nend\n", {"+ A: TA"}},
        DiffCase{"no text after", "object A: TA\nend\n", "", {"- A: TA"}},
        DiffCase{"no text on either side", "", "", {}}),
    [](const testing::TestParamInfo<DiffCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name and wants
      // each name once, so the labels, which hold blanks and apostrophes, can't be used as they
      // are.
      return testing_support::testNameOfLabel(info.param.label);
    });

// One text spelled in two ways, as a line's value and as a list's item: quotes, codes, runs
// long and short, pieces joined with +, a byte above 127; none of them is a change.
TEST(TreeDiff, TextsOfTheSameCharactersHaveNoChanges) {
  // Each pair spells the same characters. In the last but one, the bytes E9 and FA are the
  // characters 233 and 250 of the code forms beside them. Its literal has to be broken after \xfa,
  // because a hex escape takes every hex digit that follows and would swallow the "ca" of "car".
  const std::vector<std::pair<std::string, std::string>> spellings = {
      {"'it''s'", "'it'#39's'"},
      {"'abcdefg''hijklmnop'", "'abcdefg'#39'hij' + 'klmnop'"},
      {"'abcdefgh''ijklmnop'", "'abcdefgh'#39'ijklmnop'"},
      {"'abcdefghijklmnopqrstu'#9'v'", "'abcdefghij' + 'klmnopqrstu'#9#118"},
      {"'a'#0'b'", "#97#0#98"},
      {"'caf\xe9"
       " con leche y az\xfa"
       "car'",
       "'caf'#233' con leche y az'#250'car'"},
      {"''", "'' + ''"},
  };
  // Each pair goes through the comparison twice in one text, as the value of T and as the first
  // item of L. The 'z' behind it shows that pieces joined with + stay one item: were they read as
  // two, the lists would differ in length.
  for (const auto& [x, y] : spellings) {
    const std::string old =
        "object A: TA\n  T = " + x + "\n  L = (\n    " + x + "\n    'z')\nend\n";
    const std::string now =
        "object A: TA\n  T = " + y + "\n  L = (\n    " + y + "\n    'z')\nend\n";
    EXPECT_EQ(changeLines(old, now), std::vector<std::string>{}) << x << " / " << y;
  }
  // The opposite check: #0 is a text of one character whose code is zero, '' a text of none.
  // Comparing them as zero-terminated strings would wrongly find them alike.
  EXPECT_EQ(changeLines("object A: TA\n  T = ''\nend\n", "object A: TA\n  T = #0\nend\n"),
            std::vector<std::string>{"A.T: '' -> #0"});
}

}  // namespace

// mergeTrees: a table of cases, each base, ours, theirs and the merged text with its conflicts.
#include <pru/proptext/tree_merge.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "tests/changes/property_texts.h"
#include "tests/support/label_test_name.h"

namespace {

using changes_testing::crlf;
using changes_testing::edited;
using changes_testing::treeOf;

// One merge of three texts. They are written with LF and turned to CR LF by the test, so the
// expected text has to be in the writer's own layout, down to the blanks.
struct MergeCase {
  const char* label;
  // Empty for two sides that have no common text; whatever the sides hold then counts as added by
  // both.
  std::string base;
  std::string ours;
  std::string theirs;
  std::string merged;                  // with LF; markers included
  std::vector<std::string> conflicts;  // "PATH: REASON"
  // Last and false by default, so that a case names it only when it wants the base shown between
  // the markers.
  bool diff3 = false;
};

// Puts each conflict in the form the cases give, keeping the order of the result; a case with two
// conflicts therefore checks their order too.
std::vector<std::string> conflictLines(const pru::proptext::MergeResult& result) {
  std::vector<std::string> lines;
  for (const pru::proptext::Conflict& c : result.conflicts)
    lines.push_back(c.path + ": " + c.reason);
  return lines;
}

class MergeCases : public testing::TestWithParam<MergeCase> {};

// Checks the text and the list of conflicts separately: a conflict that is marked in the text but
// not listed, or listed but not marked, fails.
TEST_P(MergeCases, MergeAsExpected) {
  const MergeCase& c = GetParam();
  // The braces set only the first of the options, diff3. The others keep their defaults, which the
  // expected texts rely on: markers of seven characters, labelled ours, base and theirs.
  const pru::proptext::MergeResult result = pru::proptext::mergeTrees(
      treeOf(crlf(c.base)), treeOf(crlf(c.ours)), treeOf(crlf(c.theirs)), {c.diff3});
  // Compares every byte, line ends included, so a marker line that ended in a bare LF would fail
  // here.
  EXPECT_EQ(std::string(result.text.view()), crlf(c.merged));
  EXPECT_EQ(conflictLines(result), c.conflicts);
  // A clean result reads back.
  if (c.conflicts.empty() && !c.merged.empty()) {
    // Only a clean result is read back, because marker lines are not property text. An empty one
    // is left out as well: it is the result of a root removed by the merge, and there is no object
    // in it to read.
    EXPECT_NO_THROW(pru::proptext::checkPropertyText(result.text.view()));
  }
}

// Written just as the writer lays it out, because the expected texts are edits of it and are
// compared byte for byte with merged output. Left and Top hold the same value, so a merge that
// paired lines by value and not by path would mix them up.
constexpr const char* kMemo =
    "object Memo1: TMemo\n"
    "  Left = 8\n"
    "  Top = 8\n"
    "  Width = 137\n"
    "  Lines.Strings = (\n"
    "    'Prueba de '\n"
    "    'grabaci'#243'n/lectura'\n"
    "    'de componentes')\n"
    "  TabOrder = 3\n"
    "end\n";

// A std::string, as edited needs one to work on. Passed unedited as a side it means that this side
// changed nothing.
const std::string m = kMemo;

// Blocks nested three deep, so that a conflict can lie below the root's own children, with Label1
// after Panel1 as a neighbour that can be removed, moved or changed on its own.
constexpr const char* kWindow =
    "object Pru: TPru\n"
    "  Left = 362\n"
    "  object Panel1: TPanel\n"
    "    Color = clRed\n"
    "    object Button1: TButton\n"
    "      Caption = 'Uno'\n"
    "      TabOrder = 0\n"
    "    end\n"
    "  end\n"
    "  object Label1: TLabel\n"
    "    Caption = 'Dos'\n"
    "  end\n"
    "end\n";

const std::string w = kWindow;

// Place and value of a line are merged separately: when ours moves Left behind TabOrder and theirs
// sets it to 1, the result has Left = 1 behind TabOrder. When both move it, ours behind Width and
// theirs behind TabOrder, there is one conflict but two marked places, each with the line on one
// side and nothing on the other. Taking the same side at both places leaves Left exactly once. A
// side that removed a line is shown as an empty part, so that the removal can still be chosen.
INSTANTIATE_TEST_SUITE_P(
    Properties, MergeCases,
    testing::Values(
        MergeCase{"ours changed a line",
                  m,
                  edited(m, "Left = 8", "Left = 9"),
                  m,
                  edited(m, "Left = 8", "Left = 9"),
                  {}},
        MergeCase{"theirs changed a line",
                  m,
                  m,
                  edited(m, "Left = 8", "Left = 9"),
                  edited(m, "Left = 8", "Left = 9"),
                  {}},
        MergeCase{"the same change on both sides",
                  m,
                  edited(m, "Left = 8", "Left = 9"),
                  edited(m, "Left = 8", "Left = 9"),
                  edited(m, "Left = 8", "Left = 9"),
                  {}},
        MergeCase{"different lines changed",
                  m,
                  edited(m, "Left = 8", "Left = 9"),
                  edited(m, "Top = 8", "Top = 7"),
                  edited(edited(m, "Left = 8", "Left = 9"), "Top = 8", "Top = 7"),
                  {}},
        MergeCase{"one line changed differently",
                  m,
                  edited(m, "Left = 8", "Left = 9"),
                  edited(m, "Left = 8", "Left = 10"),
                  edited(m, "  Left = 8\n",
                         "<<<<<<< ours\n  Left = 9\n=======\n  Left = 10\n>>>>>>> theirs\n"),
                  {"Memo1.Left: changed on both sides"}},
        MergeCase{"diff3 shows the base",
                  m,
                  edited(m, "Left = 8", "Left = 9"),
                  edited(m, "Left = 8", "Left = 10"),
                  edited(m, "  Left = 8\n",
                         "<<<<<<< ours\n  Left = 9\n||||||| base\n  Left = 8\n=======\n"
                         "  Left = 10\n>>>>>>> theirs\n"),
                  {"Memo1.Left: changed on both sides"},
                  true},
        MergeCase{"changed against removed",
                  m,
                  edited(m, "Left = 8", "Left = 9"),
                  edited(m, "  Left = 8\n", ""),
                  edited(m, "  Left = 8\n", "<<<<<<< ours\n  Left = 9\n=======\n>>>>>>> theirs\n"),
                  {"Memo1.Left: changed in ours, removed in theirs"}},
        MergeCase{"removed against changed",
                  m,
                  edited(m, "  Left = 8\n", ""),
                  edited(m, "Left = 8", "Left = 9"),
                  edited(m, "  Left = 8\n", "<<<<<<< ours\n=======\n  Left = 9\n>>>>>>> theirs\n"),
                  {"Memo1.Left: removed in ours, changed in theirs"}},
        MergeCase{"removed against left alone",
                  m,
                  edited(m, "  Left = 8\n", ""),
                  m,
                  edited(m, "  Left = 8\n", ""),
                  {}},
        MergeCase{"added alike on both sides",
                  m,
                  edited(m, "  TabOrder", "  Tag = 1\n  TabOrder"),
                  edited(m, "  TabOrder", "  Tag = 1\n  TabOrder"),
                  edited(m, "  TabOrder", "  Tag = 1\n  TabOrder"),
                  {}},
        MergeCase{"added differently on both sides",
                  m,
                  edited(m, "  TabOrder", "  Tag = 1\n  TabOrder"),
                  edited(m, "  TabOrder", "  Tag = 2\n  TabOrder"),
                  edited(m, "  TabOrder",
                         "<<<<<<< ours\n  Tag = 1\n=======\n  Tag = 2\n>>>>>>> theirs\n  TabOrder"),
                  {"Memo1.Tag: added on both sides"}},
        MergeCase{"lines added in different places",
                  m,
                  edited(m, "  Top = 8\n", "  Top = 8\n  Hint = 'a'\n"),
                  edited(m, "  TabOrder = 3\n", "  TabOrder = 3\n  Tag = 5\n"),
                  edited(edited(m, "  Top = 8\n", "  Top = 8\n  Hint = 'a'\n"), "  TabOrder = 3\n",
                         "  TabOrder = 3\n  Tag = 5\n"),
                  {}},
        MergeCase{"a line moved by ours, changed by theirs",
                  m,
                  edited(edited(m, "  Left = 8\n", ""), "  TabOrder = 3\n",
                         "  TabOrder = 3\n  Left = 8\n"),
                  edited(m, "Left = 8", "Left = 1"),
                  edited(edited(m, "  Left = 8\n", ""), "  TabOrder = 3\n",
                         "  TabOrder = 3\n  Left = 1\n"),
                  {}},
        MergeCase{
            "a line moved by theirs, changed by ours",
            m,
            edited(m, "Left = 8", "Left = 1"),
            edited(edited(m, "  Left = 8\n", ""), "  Width = 137\n", "  Width = 137\n  Left = 8\n"),
            edited(edited(m, "  Left = 8\n", ""), "  Width = 137\n", "  Width = 137\n  Left = 1\n"),
            {}},
        MergeCase{
            "a line moved to different places",
            m,
            edited(edited(m, "  Left = 8\n", ""), "  Width = 137\n", "  Width = 137\n  Left = 8\n"),
            edited(edited(m, "  Left = 8\n", ""), "  TabOrder = 3\n",
                   "  TabOrder = 3\n  Left = 8\n"),
            edited(edited(edited(m, "  Left = 8\n", ""), "  Width = 137\n",
                          "  Width = 137\n<<<<<<< ours\n  Left = 8\n=======\n"
                          ">>>>>>> theirs\n"),
                   "  TabOrder = 3\n",
                   "  TabOrder = 3\n<<<<<<< ours\n=======\n  Left = 8\n>>>>>>> theirs\n"),
            {"Memo1.Left: moved to different places on both sides"}}),
    [](const testing::TestParamInfo<MergeCase>& info) {
      // GoogleTest allows letters, digits and underscores in these names, so the label is
      // converted; two labels of this table that gave the same name would stop the tests from
      // being registered.
      return testing_support::testNameOfLabel(info.param.label);
    });

// A conflict in one item marks the whole property, from its path to the closing bracket, while the
// conflict's path still names the item. In the case of one memo line changed differently, both
// marked parts begin with 'Prueba', though only theirs changed that line: what merges cleanly
// inside the list is already in both parts, and they differ just in item 2, 'de objetos' against
// 'de cosas'. Left = 9, outside the list, merges as usual. Items of a collection are merged line
// by line, so W = 2 from ours and X = 3 from theirs meet in one item.
INSTANTIATE_TEST_SUITE_P(
    Lists, MergeCases,
    testing::Values(
        MergeCase{"memo lines added at both ends",
                  m,
                  edited(m, "    'Prueba de '\n", "    'uno'\n    'Prueba de '\n"),
                  edited(m, "'de componentes')", "'de componentes'\n    'dos')"),
                  edited(edited(m, "    'Prueba de '\n", "    'uno'\n    'Prueba de '\n"),
                         "'de componentes')", "'de componentes'\n    'dos')"),
                  {}},
        MergeCase{"neighbouring memo lines changed",
                  m,
                  edited(m, "'Prueba de '", "'Prueba'"),
                  edited(m, "'de componentes'", "'de objetos'"),
                  edited(edited(m, "'Prueba de '", "'Prueba'"), "'de componentes'", "'de objetos'"),
                  {}},
        MergeCase{"one memo line changed differently",
                  m,
                  edited(edited(m, "'de componentes'", "'de objetos'"), "Left = 8", "Left = 9"),
                  edited(edited(m, "'de componentes'", "'de cosas'"), "'Prueba de '", "'Prueba'"),
                  "object Memo1: TMemo\n"
                  "  Left = 9\n"
                  "  Top = 8\n"
                  "  Width = 137\n"
                  "<<<<<<< ours\n"
                  "  Lines.Strings = (\n"
                  "    'Prueba'\n"
                  "    'grabaci'#243'n/lectura'\n"
                  "    'de objetos')\n"
                  "=======\n"
                  "  Lines.Strings = (\n"
                  "    'Prueba'\n"
                  "    'grabaci'#243'n/lectura'\n"
                  "    'de cosas')\n"
                  ">>>>>>> theirs\n"
                  "  TabOrder = 3\n"
                  "end\n",
                  {"Memo1.Lines.Strings[2]: changed on both sides"}},
        MergeCase{"lines added at one place on both sides",
                  "object A: TA\n  L = (\n    1\n    2)\nend\n",
                  "object A: TA\n  L = (\n    1\n    5\n    2)\nend\n",
                  "object A: TA\n  L = (\n    1\n    6\n    2)\nend\n",
                  "object A: TA\n<<<<<<< ours\n  L = (\n    1\n    5\n    2)\n=======\n"
                  "  L = (\n    1\n    6\n    2)\n>>>>>>> theirs\nend\n",
                  {"A.L[1]: added on both sides"}},
        MergeCase{"collection items merged line by line",
                  "object A: TA\n  C = <\n    item\n      W = 1\n      X = 1\n    end>\nend\n",
                  "object A: TA\n  C = <\n    item\n      W = 2\n      X = 1\n    end>\nend\n",
                  "object A: TA\n  C = <\n    item\n      W = 1\n      X = 3\n    end>\nend\n",
                  "object A: TA\n  C = <\n    item\n      W = 2\n      X = 3\n    end>\nend\n",
                  {}}),
    [](const testing::TestParamInfo<MergeCase>& info) {
      // The same names may come up again in the other tables, because the prefix, here Lists, is
      // part of the full test name.
      return testing_support::testNameOfLabel(info.param.label);
    });

// Markers enclose as little as the conflict allows and begin in the first column even when the
// lines between them are indented. For Button1's Caption that is one line; for Edit1, added by
// both with another Text, it is each side's whole block. A root renamed twice marks the header
// line alone, so the properties below it are written once, and the conflict goes by ours' name,
// Pru_1. Without a base, what is alike on both sides, such as Panel1, appears once without
// markers. A side with no text has removed the root: the result is empty if the other side left it
// alone, a conflict if not.
INSTANTIATE_TEST_SUITE_P(
    Blocks, MergeCases,
    testing::Values(
        MergeCase{
            "a block added by ours, another changed by theirs",
            w,
            edited(w, "  object Label1", "  object Edit1: TEdit\n  end\n  object Label1"),
            edited(w, "'Dos'", "'Tres'"),
            edited(edited(w, "  object Label1", "  object Edit1: TEdit\n  end\n  object Label1"),
                   "'Dos'", "'Tres'"),
            {}},
        MergeCase{"a conflict in a nested block stands at its level",
                  w,
                  edited(w, "'Uno'", "'One'"),
                  edited(w, "'Uno'", "'Eins'"),
                  edited(w, "      Caption = 'Uno'\n",
                         "<<<<<<< ours\n      Caption = 'One'\n=======\n      Caption = 'Eins'\n"
                         ">>>>>>> theirs\n"),
                  {"Pru.Panel1.Button1.Caption: changed on both sides"}},
        MergeCase{"blocks of one name added differently",
                  w,
                  edited(w, "  object Label1",
                         "  object Edit1: TEdit\n    Text = 'a'\n  end\n  object Label1"),
                  edited(w, "  object Label1",
                         "  object Edit1: TEdit\n    Text = 'b'\n  end\n  object Label1"),
                  edited(w, "  object Label1",
                         "<<<<<<< ours\n  object Edit1: TEdit\n    Text = 'a'\n  end\n=======\n"
                         "  object Edit1: TEdit\n    Text = 'b'\n  end\n>>>>>>> theirs\n"
                         "  object Label1"),
                  {"Pru.Edit1: added on both sides"}},
        MergeCase{"a block removed by ours, changed by theirs",
                  w,
                  edited(w, "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n", ""),
                  edited(w, "'Dos'", "'Tres'"),
                  edited(w, "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n",
                         "<<<<<<< ours\n=======\n  object Label1: TLabel\n    Caption = 'Tres'\n"
                         "  end\n>>>>>>> theirs\n"),
                  {"Pru.Label1: removed in ours, changed in theirs"}},
        MergeCase{"a block removed by theirs, left alone by ours",
                  w,
                  w,
                  edited(w, "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n", ""),
                  edited(w, "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n", ""),
                  {}},
        MergeCase{
            "a block moved by one side, changed by the other",
            w,
            edited(edited(w, "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n", ""),
                   "  object Panel1",
                   "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n  object Panel1"),
            edited(edited(w, "'Dos'", "'Tres'"), "clRed", "clBlue"),
            edited(edited(edited(w, "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n", ""),
                          "  object Panel1",
                          "  object Label1: TLabel\n    Caption = 'Tres'\n  end\n"
                          "  object Panel1"),
                   "clRed", "clBlue"),
            {}},
        MergeCase{
            "the root renamed by ours, changed by theirs",
            w,
            edited(w, "object Pru: TPru", "object Pru_1: TPru"),
            edited(w, "Left = 362", "Left = 0"),
            edited(edited(w, "object Pru: TPru", "object Pru_1: TPru"), "Left = 362", "Left = 0"),
            {}},
        MergeCase{"the root renamed differently",
                  w,
                  edited(w, "object Pru: TPru", "object Pru_1: TPru"),
                  edited(w, "object Pru: TPru", "object Pru_2: TPru"),
                  edited(w, "object Pru: TPru\n",
                         "<<<<<<< ours\nobject Pru_1: TPru\n=======\nobject Pru_2: TPru\n"
                         ">>>>>>> theirs\n"),
                  {"Pru_1: changed on both sides"}},
        MergeCase{"no base, alike", "", w, w, w, {}},
        MergeCase{
            "no base, lines and blocks apart",
            "",
            edited(w, "Left = 362", "Left = 1"),
            edited(w, "'Dos'", "'Tres'"),
            edited(edited(w, "  Left = 362\n",
                          "<<<<<<< ours\n  Left = 1\n=======\n  Left = 362\n>>>>>>> theirs\n"),
                   "  object Label1: TLabel\n    Caption = 'Dos'\n  end\n",
                   "<<<<<<< ours\n  object Label1: TLabel\n    Caption = 'Dos'\n  end\n"
                   "=======\n  object Label1: TLabel\n    Caption = 'Tres'\n  end\n"
                   ">>>>>>> theirs\n"),
            {"Pru.Left: added on both sides", "Pru.Label1: added on both sides"}},
        MergeCase{"no text on one side, the other left alone", w, "", w, "", {}},
        MergeCase{
            "no text on one side, the other changed",
            w,
            "",
            edited(w, "Left = 362", "Left = 1"),
            "<<<<<<< ours\n=======\n" + edited(w, "Left = 362", "Left = 1") + ">>>>>>> theirs\n",
            {"Pru: removed in ours, changed in theirs"}}),
    [](const testing::TestParamInfo<MergeCase>& info) {
      // Labels in this table contain commas and blanks, which the conversion has to take out.
      return testing_support::testNameOfLabel(info.param.label);
    });

// Repeated paths and blocks of one name and class are paired by what they hold: no clean
// merge brings back what one side removed or drops what one side added.
const std::string kTwoX = "object A: TA\n  X = 1\n  X = 2\nend\n";
// Two blocks that name and class can't tell apart; only the value of T shows which of them a side
// kept.
const std::string kTwoB =
    "object A: TA\n  object B: TB\n    T = 1\n  end\n  object B: TB\n    T = 2\n  end\nend\n";
// Equal to kTwoB without its second block, so it serves both as the side that removed that block
// and as a base with a single one.
const std::string kFirstB = "object A: TA\n  object B: TB\n    T = 1\n  end\nend\n";

// Pairing by position would go wrong here. In the first case ours keeps only X = 2 and theirs only
// X = 1; by position, ours' X = 2 would look like the first line changed from 1 to 2. Paired by
// value, each side has removed one line, and neither remains. A changed line is paired from what
// is left over: of ours' X = 3 and X = 2, the second equals the base's second, so X = 3 is the
// first one changed. When both sides put an empty block B in front of the old one, it likewise has
// to count as new, or theirs' T = 2 would be lost or doubled.
INSTANTIATE_TEST_SUITE_P(
    RepeatedPaths, MergeCases,
    testing::Values(
        MergeCase{"each side removed another line of one path",
                  kTwoX,
                  edited(kTwoX, "  X = 1\n", ""),
                  edited(kTwoX, "  X = 2\n", ""),
                  "object A: TA\nend\n",
                  {}},
        MergeCase{"ours removed the first, theirs left both",
                  kTwoX,
                  edited(kTwoX, "  X = 1\n", ""),
                  kTwoX,
                  edited(kTwoX, "  X = 1\n", ""),
                  {}},
        MergeCase{"ours changed the first, theirs removed the second",
                  kTwoX,
                  edited(kTwoX, "X = 1", "X = 3"),
                  edited(kTwoX, "  X = 2\n", ""),
                  "object A: TA\n  X = 3\nend\n",
                  {}},
        MergeCase{"ours changed the line that theirs removed",
                  kTwoX,
                  edited(kTwoX, "X = 1", "X = 3"),
                  edited(kTwoX, "  X = 1\n", ""),
                  "object A: TA\n<<<<<<< ours\n  X = 3\n=======\n>>>>>>> theirs\n  X = 2\nend\n",
                  {"A.X: changed in ours, removed in theirs"}},
        MergeCase{"the same line added on both sides, once",
                  kTwoX,
                  edited(kTwoX, "end", "  X = 3\nend"),
                  edited(kTwoX, "end", "  X = 3\nend"),
                  edited(kTwoX, "end", "  X = 3\nend"),
                  {}},
        MergeCase{
            "other lines of the path added on both sides",
            kTwoX,
            edited(kTwoX, "end", "  X = 3\nend"),
            edited(kTwoX, "end", "  X = 4\nend"),
            edited(kTwoX, "end", "<<<<<<< ours\n  X = 3\n=======\n  X = 4\n>>>>>>> theirs\nend"),
            {"A.X@3: added on both sides"}},
        MergeCase{"lines of one path apart, each side removed one",
                  "object A: TA\n  X = 1\n  Y = 0\n  X = 2\nend\n",
                  "object A: TA\n  Y = 0\n  X = 2\nend\n",
                  "object A: TA\n  X = 1\n  Y = 0\nend\n",
                  "object A: TA\n  Y = 0\nend\n",
                  {}},
        MergeCase{"each side removed another block of one name",
                  kTwoB,
                  edited(kTwoB, "  object B: TB\n    T = 1\n  end\n", ""),
                  kFirstB,
                  "object A: TA\nend\n",
                  {}},
        MergeCase{"ours changed one block of a name, theirs removed the other",
                  kTwoB,
                  edited(kTwoB, "T = 1\n", "T = 1\n    U = 5\n"),
                  kFirstB,
                  "object A: TA\n  object B: TB\n    T = 1\n    U = 5\n  end\nend\n",
                  {}},
        MergeCase{"a block of a name added alike on both sides, beside one changed by theirs",
                  kFirstB,
                  edited(kFirstB, "  object B", "  object B: TB\n  end\n  object B"),
                  edited(edited(kFirstB, "T = 1", "T = 2"), "  object B",
                         "  object B: TB\n  end\n  object B"),
                  edited(edited(kFirstB, "T = 1", "T = 2"), "  object B",
                         "  object B: TB\n  end\n  object B"),
                  {}},
        MergeCase{"a list item removed by ours beside one changed by theirs",
                  "object A: TA\n  L = (\n    'a'\n    'b')\nend\n",
                  "object A: TA\n  L = (\n    'b')\nend\n",
                  "object A: TA\n  L = (\n    'c'\n    'b')\nend\n",
                  "object A: TA\n<<<<<<< ours\n  L = (\n    'b')\n=======\n  L = (\n    'c'\n"
                  "    'b')\n>>>>>>> theirs\nend\n",
                  {"A.L[0]: removed in ours, changed in theirs"}}),
    [](const testing::TestParamInfo<MergeCase>& info) {
      // A name says which kind of repeat failed, which the texts alone, all of them X lines and B
      // blocks, hardly show.
      return testing_support::testNameOfLabel(info.param.label);
    });

// The markers as git's drivers ask for them: a size and labels.
TEST(MergeMarkers, TakeTheSizeAndTheLabelsGiven) {
  // The fields are set by name, since this test needs several of them and leaves none of the
  // expected text to the defaults.
  pru::proptext::MergeOptions options;
  // Needed for the base label to be seen at all: without it the part between ours and the
  // separator is not written.
  options.diff3 = true;
  // Other than the default of seven, so that a marker of fixed length would show; all four kinds
  // of marker line have to follow it.
  options.markerSize = 9;
  options.oursLabel = "HEAD";
  // A label with blanks, which has to come out whole behind its marker.
  options.baseLabel = "merged common ancestors";
  options.theirsLabel = "feature";
  // Both sides change the second X of two, 2 to 3 and 2 to 4, while X = 1 is alike in all three
  // texts and so stays in front of the markers.
  const pru::proptext::MergeResult result =
      pru::proptext::mergeTrees(treeOf(crlf(kTwoX)), treeOf(crlf(edited(kTwoX, "X = 2", "X = 3"))),
                                treeOf(crlf(edited(kTwoX, "X = 2", "X = 4"))), options);
  // The separator line carries no label, only its nine signs; the other three have one blank
  // between the signs and the label.
  EXPECT_EQ(std::string(result.text.view()),
            crlf("object A: TA\n  X = 1\n<<<<<<<<< HEAD\n  X = 3\n||||||||| merged common "
                 "ancestors\n  X = 2\n=========\n  X = 4\n>>>>>>>>> feature\nend\n"));
  // With an empty label the line ends right after the signs, with no blank left over, and the
  // marker brings its own CR LF.
  EXPECT_EQ(pru::proptext::conflictMarker('=', 3, {}), "===\r\n");
}

// A conflict in a list nested deep is written once for each side, whole: the result is the two
// sides as the writer writes them and the markers, not a copy of the depth for each level.
TEST(MergeSize, ADeepListsConflictIsWrittenOnceForEachSide) {
  // Builds a text whose list is nested 200 deep, from the inside out: level 0 gives ('o0' 'x') for
  // the side "o", and level 199 ends up outermost. The side's letter is in the first item of every
  // level, so base, ours and theirs differ at all 200 of them and only the innermost 'x' is
  // common.
  auto nested = [](const std::string& side) {
    std::string list = "'x'";
    for (int level = 0; level < 200; ++level) {
      // The old list becomes the second item of the new one; the line feed between the two items
      // only separates them, as a blank would.
      list = "('" + side + std::to_string(level) + "'\n" + list + ")";
    }
    return "object A: TA\n  L = " + list + "\nend\n";
  };
  // Kept as named trees because they are used twice, for the merge and then for the sizes it is
  // measured against.
  const auto ours = treeOf(nested("o"));
  const auto theirs = treeOf(nested("t"));
  // With the base's "b" items changed by both sides to different texts, there is a conflict at
  // each level, which is what could tempt a merge into marking every level anew.
  const pru::proptext::MergeResult result =
      pru::proptext::mergeTrees(treeOf(nested("b")), ours, theirs);
  // Measured on the writer's output and not on the texts built above, because the merged text has
  // the writer's layout, whose line breaks and indentation add to the length.
  const std::size_t sides = pru::proptext::writePropertyText(ours).size() +
                            pru::proptext::writePropertyText(theirs).size();
  // The three marker lines take 14, 9 and 16 bytes with their CR LF, 39 together, so 64 leaves a
  // little room. Repeating the inner lists for each of the 200 levels would go far beyond it.
  EXPECT_LE(result.text.size(), sides + 64);
}

}  // namespace

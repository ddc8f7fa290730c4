// Cutting the nested blocks out of a saved component's lines.
#include "funciones/nested_block_cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace funciones {
namespace {

// The keywords are object, inherited and inline in any letter case, and the character right after
// one must be a space or a tab: "  objectX: Y" and "  inlined: Y" fail on that character, "
// object" because nothing follows it. A keyword inside a quoted value does not count, since the
// line does not begin with it.
TEST(NestedBlockCut, ALineOpensABlockOnlyWithTheKeywordAndABlankAfterItsIndentation) {
  struct Case {
    const char* line;
    bool opens;
  };
  const Case cases[] = {
      {"  object Button1: TButton", true},
      {"object Pru: TPru", true},
      {"    OBJECT Memo1: TMemo", true},
      {"  Inherited Button1: TButton", true},
      {"  inline Frame1: TFrame", true},
      {"\tobject\tX: Y", true},
      {"  Caption = 'Object list'", false},
      {"  Objects = 1", false},
      {"  object", false},
      {"  objectX: Y", false},
      {"  'object list'", false},
      {"  inlined: Y", false},
      {"", false},
      {"end", false},
  };
  for (const Case& c : cases) EXPECT_EQ(opensNestedBlock(c.line), c.opens) << c.line;
}

// The first line and the last two are kept whatever they hold, so the search runs from the second
// line to the third from the end. In NestedBlocksGo, ten lines, the block found at index 3 takes
// indexes 3 to 7 with it and leaves 8 and 9.
TEST(NestedBlockCut, CutsFromTheFirstNestedBlockUpToTheEndLine) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> cut;
  };
  const std::vector<Case> cases = {
      {"NestedBlocksGo",
       {"object Pru: TPru", "  Left = 1", "  Caption = 'object'", "  object B: TButton",
        "    Top = 2", "  end", "  inherited C: TButton", "  end", "end", ""},
       {"object Pru: TPru", "  Left = 1", "  Caption = 'object'", "end", ""}},
      {"NothingNested",
       {"object Pru: TPru", "  Left = 1", "end", ""},
       {"object Pru: TPru", "  Left = 1", "end", ""}},
      {"TheHeaderIsNotTested", {"object Pru: TPru", "end", ""}, {"object Pru: TPru", "end", ""}},
      {"TheOnlyLineBeforeTheLastTwo",
       {"object Pru: TPru", "  object B: TButton", "end", ""},
       {"object Pru: TPru", "end", ""}},
      {"AmongTheLastTwoNothingIsCut",
       {"object Pru: TPru", "  Left = 1", "  object B: TButton", ""},
       {"object Pru: TPru", "  Left = 1", "  object B: TButton", ""}},
      {"OneLine", {"object Pru: TPru"}, {"object Pru: TPru"}},
      {"NoLines", {}, {}},
  };
  for (const Case& c : cases) {
    // The cut edits the vector in place, and the table is const.
    std::vector<std::string> lines = c.lines;
    cutNestedBlocks(lines);
    EXPECT_EQ(lines, c.cut) << c.name;
  }
}

}  // namespace
}  // namespace funciones

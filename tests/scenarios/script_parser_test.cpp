// The pru-script language: each kind of step as written, comments and blank lines, and the
// message for each kind of line that is no step.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/pru-script/script_error.h"
#include "tools/pru-script/script_parser.h"

namespace {

using namespace pru_script;  // NOLINT: the step types

// Runs the parser line by line through parseLine and then over whole scripts through parseScript.
// A line ends in one of three ways: a step, an empty optional for a comment or blank line, or an
// EScriptError with the line number and a message. The first two line tests and the error test
// loop over tables, so a new case is a new row, and SCOPED_TRACE names the row that failed.
struct GoodLine {
  const char* text;
  Step::Action expected;
};

TEST(ScriptParser, ReadsEachKindOfStep) {
  // Only face, height and weight are set, so the matching row also checks that options left out
  // keep the defaults of FontAnswer.
  FontAnswer plainFont;
  plainFont.face = "MS Sans Serif";
  plainFont.height = -11;
  plainFont.weight = 400;
  FontAnswer fullFont;
  fullFont.face = "Arial";
  fullFont.height = -13;
  fullFont.weight = 700;
  fullFont.italic = fullFont.underline = fullFont.strikeOut = true;
  fullFont.charset = 204;
  // Red goes in the low byte: color 1 2 3 becomes 1 + 2 * 256 + 3 * 65536, which is 0x030201. In
  // the same way 255 128 0 becomes 0x0080FF.
  fullFont.color = 0x030201;
  // Quotes keep a trailing blank and allow an empty path. A text step drops just one blank after
  // its word and splits at each bar, so three bars give four pieces, the last two empty, and
  // quotes inside it stay as written. A print step splits at the first dot, leaving Font.Name
  // whole. Font options may come in any order, and LEFT may be negative.
  const GoodLine cases[] = {
      {"click Button1", ClickStep{"Button1"}},
      {" \tclick  Button1 \t", ClickStep{"Button1"}},
      {"click Button1\r", ClickStep{"Button1"}},
      {"answer file memo.txt", AnswerStep{FileAnswer{"memo.txt"}}},
      {"answer file \"a name \"", AnswerStep{FileAnswer{"a name "}}},
      {"answer file \"\"", AnswerStep{FileAnswer{""}}},
      {"answer cancel", AnswerStep{CancelAnswer{}}},
      {"answer color 255 128 0", AnswerStep{ColorAnswer{0x0080FF}}},
      {"answer font \"MS Sans Serif\" -11 400", AnswerStep{plainFont}},
      {"answer font Arial -13 700 strikeout color 1 2 3 italic charset 204 underline",
       AnswerStep{fullFont}},
      {"text", TextStep{{}}},
      {"text uno", TextStep{{"uno"}}},
      {"text Prueba de |de \"comp\"||", TextStep{{"Prueba de ", "de \"comp\"", "", ""}}},
      {"text  blank first", TextStep{{" blank first"}}},
      {"bounds -10 20 300 0", BoundsStep{-10, 20, 300, 0}},
      {"focus Memo1", FocusStep{"Memo1"}},
      {"dump Pru_1", DumpStep{"Pru_1"}},
      {"print Memo1.Font.Name", PrintStep{"Memo1", "Font.Name"}},
      {"file \"out file.txt\"", FileStep{"out file.txt"}},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.text);
    // The 7 is arbitrary; parseLine does no counting and must hand the caller's number back in the
    // step.
    const std::optional<Step> step = parseLine(c.text, 7);
    // The lines below dereference the optional, so an empty one has to end the test here.
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->line, 7);
    EXPECT_TRUE(step->action == c.expected);
  }
}

TEST(ScriptParser, SkipsCommentsAndBlankLines) {
  // Leading blanks before the # do not matter, and lines starting with #> or #! count as plain
  // comments here.
  for (const char* text : {"", "   ", "\t\r", "# a comment", "  #> dialog save", "#! show 3"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseLine(text, 1).has_value());
  }
}

// The message is a borrowed pointer. Rows that use c_str() depend on the usage strings in the test
// below, which must outlive the table.
struct BadLine {
  const char* text;
  const char* message;
};

TEST(ScriptParser, NamesWhatALineThatIsNoStepLacks) {
  const std::string colorUsage = "expected: answer color R G B (each 0 to 255)";
  const std::string fontUsage =
      "expected: answer font FACE HEIGHT WEIGHT [italic] [underline] [strikeout] [charset N] "
      "[color R G B] (WEIGHT 0 to 1000, N and R G B 0 to 255)";
  const std::string answerUsage =
      "expected: answer file PATH | answer cancel | answer color R G B | answer font FACE "
      "HEIGHT WEIGHT [italic] [underline] [strikeout] [charset N] [color R G B]";
  const std::string boundsUsage =
      "expected: bounds LEFT TOP WIDTH HEIGHT (WIDTH and HEIGHT not negative)";
  // Step words are case-sensitive. Range rows sit just past the limit, such as 256 and 1001, and
  // 0x3 or 4.5 is not accepted as a number. Text straight after a closing quote gets the same
  // message as a missing quote. A repeated option is refused even when its value differs.
  const BadLine cases[] = {
      {"clik Button1", "unknown step: clik"},
      {"Click Button1", "unknown step: Click"},
      {"click", "expected: click NAME"},
      {"click Button1 Button2", "expected: click NAME"},
      {"focus \"\"", "expected: focus NAME"},
      {"dump", "expected: dump NAME"},
      {"file", "expected: file PATH"},
      {"print Memo1", "expected: print NAME.PROPERTY"},
      {"print .Color", "expected: print NAME.PROPERTY"},
      {"print Memo1.", "expected: print NAME.PROPERTY"},
      {"answer", answerUsage.c_str()},
      {"answer maybe", answerUsage.c_str()},
      {"answer file", "expected: answer file PATH"},
      {"answer file a b", "expected: answer file PATH"},
      {"answer file \"a b", "a quoted word has no closing quote"},
      {"answer file \"a\"b", "a quoted word has no closing quote"},
      {"answer cancel now", "expected: answer cancel"},
      {"answer color 1 2", colorUsage.c_str()},
      {"answer color 1 2 3 4", colorUsage.c_str()},
      {"answer color 1 2 256", colorUsage.c_str()},
      {"answer color 1 -2 3", colorUsage.c_str()},
      {"answer color 1 2 0x3", colorUsage.c_str()},
      {"answer font Arial -13", fontUsage.c_str()},
      {"answer font Arial high 400", fontUsage.c_str()},
      {"answer font Arial -13 1001", fontUsage.c_str()},
      {"answer font Arial -13 400 charset", fontUsage.c_str()},
      {"answer font Arial -13 400 charset 256", fontUsage.c_str()},
      {"answer font Arial -13 400 color 1 2", fontUsage.c_str()},
      {"answer font Arial -13 400 bold", "unknown font option: bold"},
      {"answer font Arial -13 400 italic italic", "font option given twice: italic"},
      {"answer font Arial -13 400 charset 1 charset 2", "font option given twice: charset"},
      {"bounds 1 2 3", boundsUsage.c_str()},
      {"bounds 1 2 -3 4", boundsUsage.c_str()},
      {"bounds 1 2 3 4.5", boundsUsage.c_str()},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.text);
    // The exception is caught by hand because its line and message are checked; reaching
    // ADD_FAILURE means that nothing was thrown.
    try {
      parseLine(c.text, 12);
      ADD_FAILURE() << "the line was taken as a step";
    } catch (const EScriptError& e) {
      EXPECT_EQ(e.line(), 12);
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

TEST(ScriptParser, NumbersLinesFromOneCountingCommentsAndBlankLines) {
  // The five lines are a comment, an empty line, a click ending in CR LF, a line of blanks and a
  // text, so the two steps carry the numbers 3 and 5.
  std::istringstream script("# first\n\nclick Button1\r\n  \ntext a|b\n");
  const std::vector<Step> steps = parseScript(script);
  ASSERT_EQ(steps.size(), 2U);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[1].line, 5);
  EXPECT_TRUE(steps[1].action == Step::Action(TextStep{{"a", "b"}}));

  // The first line is a valid step, but the bad third line makes the whole script throw, so no
  // steps are returned.
  std::istringstream broken("click Button1\n# fine\nclick\n");
  try {
    parseScript(broken);
    ADD_FAILURE() << "the script was read";
  } catch (const EScriptError& e) {
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.message(), "expected: click NAME");
  }
}

}  // namespace

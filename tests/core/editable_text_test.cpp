// Values set in a text where they stand: the changed line as the writer writes it, every
// other byte as it was, in any layout.
#include <pru/proptext/editable_text.h>

#include <gtest/gtest.h>

#include <string>

#include <pru/proptext/exception.h>

namespace {

using namespace pru::proptext;

// Odd spacing, tabs, LF line breaks, a line break inside a value, two lines on one line.
constexpr char kOdd[] =
    "object  Form1 :TForm1\n"
    "\tLeft=1\n"
    "  Font.Height   =  -11   \n"
    "  Caption = 'a' +\n"
    "     'b'\n"
    "   object Memo1: TMemo   Tag = 1  Width = 5\n"
    "      Lines.Strings = ( 'x'\n"
    "  'y' )\n"
    "   end\n"
    "  object Empty: TPanel [2]\n"
    "  end\n"
    "end\n";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(EditableText, OnlyTheChangedLineIsWrittenAgain) {
  const struct {
    const char* path;
    const char* value;
    const char* from;
    const char* to;
  } cases[] = {
      {"Form1.Font.Height", "-13", "  Font.Height   =  -11", "  Font.Height = -13"},
      {"Form1.Left", "$10", "\tLeft=1", "  Left = 16"},
      {"Form1.Caption", "'c'", "  Caption = 'a' +\n     'b'", "  Caption = 'c'"},
      // Not at the start of its line: the line's other bytes stay.
      {"Form1.Memo1.Tag", "2", "Tag = 1", "Tag = 2"},
      {"Form1.Memo1.Width", "[a, b]", "Width = 5", "Width = [a, b]"},
      // Inside a list: the whole line again, as the writer writes it.
      {"Form1.Memo1.Lines.Strings[1]", "'z'", "      Lines.Strings = ( 'x'\n  'y' )",
       "    Lines.Strings = (\n      'x'\n      'z')"},
      // No such line yet: added after the block's last line, or after its header.
      {"Form1.Memo1.Font.Style", "[fsBold]", "  'y' )", "  'y' )\n    Font.Style = [fsBold]"},
      {"Form1.Empty.Caption", "'e'", "TPanel [2]", "TPanel [2]\n    Caption = 'e'"},
  };
  for (const auto& c : cases) {
    EditableText text{std::string(kOdd)};
    text.setFromText(c.path, c.value, EditableText::IfMissing::AddLine);
    EXPECT_EQ(text.text(), replaced(kOdd, c.from, c.to)) << c.path;
  }
}

TEST(EditableText, KeepsCrLfAndChangesAgain) {
  EditableText text("object A: TA\r\n  X = 1\r\n  L = (\r\n    1)\r\nend\r\n");
  text.set("A.X", Text{u"\u20AC"});
  text.set("A.L[0]", Integer{2});
  EXPECT_THROW(text.set("A.Y", Boolean{true}), EStreamError);  // not added unless asked
  text.set("A.Y", Boolean{true}, EditableText::IfMissing::AddLine);
  EXPECT_EQ(text.text(),
            "object A: TA\r\n  X = #8364\r\n  L = (\r\n    2)\r\n  Y = True\r\nend\r\n");
  EXPECT_EQ(text.tree().find("A.Y")->asBoolean(), true);
}

TEST(EditableText, AValueThatRanIntoTheNextWordStaysApartFromIt) {
  // The reader ends a number at its type letter and a text at its quote, whatever follows.
  EditableText text("object A: TA\n  C = 5300cend\n");
  text.set("A.C", Integer{2});
  EXPECT_EQ(text.text(), "object A: TA\n  C = 2 end\n");
  EditableText quoted("object A: TA\n  S = 'x'#8Charset = 1\nend\n");
  quoted.set("A.S", Boolean{false});
  EXPECT_EQ(quoted.text(), "object A: TA\n  S = False Charset = 1\nend\n");
}

TEST(EditableText, RefusesWhatItCannotSet) {
  EditableText text("object A: TA\n  Font . Height = 1\nend\n");
  EXPECT_THROW(text.set("A.Font.Height", Integer{2}), EStreamError);  // split by blanks
  EXPECT_THROW(text.set("B.X", Integer{2}), EStreamError);            // no such block
  EXPECT_THROW(text.set("A.X[0]", Integer{2}), EStreamError);
  EXPECT_THROW(text.setFromText("A.X", "'open"), EParserError);
  EXPECT_THROW(text.setFromText("A.X", "1 2"), EParserError);
  EXPECT_EQ(text.text(), "object A: TA\n  Font . Height = 1\nend\n");
}

TEST(EditableText, AValueFaultIsToldOfTheValueAlone) {
  try {
    readValue("1 2");
    ADD_FAILURE();
  } catch (const EParserError& e) {
    EXPECT_EQ(e.message(), "Identifier expected");
    EXPECT_EQ(e.line(), 1);
    EXPECT_EQ(e.column(), 3);
    EXPECT_EQ(e.offset(), 2u);
  }
  EXPECT_EQ(readValue("[a, b]"), Value(Set{{"a", "b"}}));
}

}  // namespace

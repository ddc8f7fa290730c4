// Reading the defined properties and the creatable classes of the memo's and the window's
// tables: the lines, the window's text height and font switch, the design size, the dialogs'
// design positions, and the classes that nested blocks may create.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exception.h"
#include "tests/comp/pru_fixture.h"
#include "tests/platform/expect_failure.h"

namespace {

using testing_support::expectFailure;

class DefinedProperties : public testing_support::PruFixture {
 protected:
  void readOntoMemo(const std::string& lines) {
    funciones::TextoAComponente(*window->Memo1, "object Memo1: TMemo\n" + lines + "end\n");
  }
  void readOntoWindow(const std::string& lines) {
    // Under the window's own name, as a file read onto it is: each reading renames it.
    funciones::TextoAComponente(*window, "object " + window->Name() + ": TPru\n" + lines + "end\n");
  }
  std::vector<std::string> memoLines() const { return window->Memo1->Lines().ToVector(); }
};

TEST_F(DefinedProperties, StringsReplaceEveryLineOfTheMemo) {
  readOntoMemo("  Lines.Strings = (\n    'uno'\n    ''\n    'tr'#233's')\n");
  EXPECT_EQ(memoLines(), (std::vector<std::string>{"uno", "", "tr\xE9s"}));
}

// Each line goes into the memo's text in the code page, whatever tokens it is written in.
TEST_F(DefinedProperties, StringsBecomeTheMemosTextEachLineEndingInCrLf) {
  readOntoMemo(
      "  Lines.Strings = (\n    'it''s ' + 'one'\n    #937'x'\n    #55357#56832\n"
      "    ''\n    #8364#9)\n");
  EXPECT_EQ(window->Memo1->Text(), "it's one\r\n?x\r\n?\r\n\r\n\x80\t\r\n");
}

// The lines stand in the memo before a later line fails.
TEST_F(DefinedProperties, StringsStayWhenALaterLineFails) {
  expectFailure<platform::EReadError>(
      [&] { readOntoMemo("  Lines.Strings = (\n    'uno')\n  Foo = 1\n"); }, "EReadError",
      "Error reading Memo1.Foo: Property Foo does not exist");
  EXPECT_EQ(window->Memo1->Text(), "uno\r\n");
}

TEST_F(DefinedProperties, StringsRefuseAnItemThatIsNotText) {
  const std::vector<std::string> before = memoLines();
  for (const char* value : {"('uno' 2)", "'uno'", "('uno' ('dos'))"}) {
    SCOPED_TRACE(value);
    expectFailure<platform::EReadError>(
        [&] { readOntoMemo(std::string("  Lines.Strings = ") + value + "\n"); }, "EReadError",
        "Error reading Memo1.Lines.Strings: Invalid property value");
    EXPECT_EQ(memoLines(), before);
  }
}

TEST_F(DefinedProperties, TextHeightIsHeldForTheScaleCheck) {
  // Read on the screen it was saved on, a text height of 26 halves the controls by MulDiv.
  readOntoWindow("  TextHeight = 26\n");
  const platform::TMemo& memo = *window->Memo1;
  EXPECT_EQ((std::vector<int>{memo.Left(), memo.Top(), memo.Width(), memo.Height()}),
            (std::vector<int>{4, 4, 69, 89}));
  EXPECT_EQ(window->Width(), 364);
}

TEST_F(DefinedProperties, IgnoreFontPropertyTrueMakesTheWindowTakeItsParentsFont) {
  readOntoWindow("  IgnoreFontProperty = False\n");
  EXPECT_FALSE(window->ParentFont());
  readOntoWindow("  IgnoreFontProperty = True\n");
  EXPECT_TRUE(window->ParentFont());
}

TEST_F(DefinedProperties, RefuseValuesOfTheWrongKind) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"IgnoreFontProperty = 1", "Error reading Pru_1.IgnoreFontProperty: Invalid property value"},
      {"TextHeight = 'a'", "Error reading Pru_1_1.TextHeight: Invalid property value"},
      {"DesignSize = (356)", "Error reading Pru_1_1_1.DesignSize: Invalid property value"},
      {"IsControl = 0", "Error reading Pru_1_1_1_1.IsControl: Invalid property value"},
      {"Icon.Data = {00}", "Error reading Pru_1_1_1_1_1.Icon.Data: Property Data does not exist"},
      {"PixelsPerInch = True",
       "Error reading Pru_1_1_1_1_1_1.PixelsPerInch: Invalid property value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each reading renames the window once more before it fails.
    expectFailure<platform::EReadError>([&] { readOntoWindow("  " + std::string(c.line) + "\n"); },
                                        "EReadError", c.message);
  }
}

TEST_F(DefinedProperties, DesignSizeAndIsControlAreAcceptedAndChangeNothing) {
  const std::string before = funciones::ComponenteATexto(*window);
  readOntoWindow(
      "  DesignSize = (\n    356\n    193)\n  IsControl = False\n  OldCreateOrder = False\n");
  std::string after = funciones::ComponenteATexto(*window);
  // Only the name that the reading gives the window differs.
  EXPECT_EQ(after.replace(0, std::string("object Pru_1").size(), "object Pru"), before);
}

TEST_F(DefinedProperties, DialogsReadTheirDesignPosition) {
  readOntoWindow("  inherited OpenDialog1: TOpenDialog\n    Left = 100\n    Top = 50\n  end\n");
  EXPECT_EQ(window->OpenDialog1->DesignLeft(), 100);
  EXPECT_EQ(window->OpenDialog1->DesignTop(), 50);
  expectFailure<platform::EReadError>(
      [&] { readOntoWindow("  inherited SaveDialog1: TSaveDialog\n    Left = 'x'\n  end\n"); },
      "EReadError", "Error reading SaveDialog1.Left: Invalid property value");
}

TEST_F(DefinedProperties, NestedBlocksCreateTheClassesOfFieldsAndTheMenuItem) {
  readOntoWindow(
      "  object Button7: TButton\n    Left = 10\n    Caption = 'Siete'\n  end\n"
      "  object MenuItem1: TMenuItem\n  end\n");
  auto* button = dynamic_cast<platform::TButton*>(window->FindComponent("Button7"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Parent(), window.get());
  EXPECT_EQ(button->Caption(), "Siete");
  ASSERT_NE(window->FindComponent("MenuItem1"), nullptr);
  EXPECT_EQ(window->FindComponent("MenuItem1")->ClassName(), "TMenuItem");
  expectFailure<platform::EClassNotFound>(
      [&] { readOntoWindow("  object Label1: TLabel\n  end\n"); }, "EClassNotFound",
      "Class TLabel not found");
}

}  // namespace

// Names that a reading gives the memo or the window: a name that is not an identifier is
// refused and the old one stays; an empty name is kept and saved with the class-only header.
// Either way the object's next save reads back onto it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/exception.h"
#include "tests/reading/reading_fixture.h"

namespace {

using testing_support::crlf;
using testing_support::writeBytes;

class ReadNames : public testing_support::ReadingFixture {
 protected:
  // Saves the component as the program does and reads the file back onto it.
  void saveAndReadBack(platform::TComponent& component, bool memo) {
    const std::string path = folder / "again.txt";
    funciones::GrabarComponente(component, path, memo);
    funciones::LeerComponente(component, path);
  }
};

TEST_F(ReadNames, ANameThatIsNotAnIdentifierIsRefusedAndTheNameStays) {
  // Each window reading renames the window first (its read-back too), then meets the line.
  const struct {
    bool memo;
    const char* line;
    const char* nameAfter;
    const char* message;
  } cases[] = {
      {false, "  Name = 'MS Sans Serif'\n", "Pru_1",
       "Error reading Pru_1.Name: 'MS Sans Serif' is not a valid component name"},
      {false, "  name = '1 2'\n", "Pru_1_1_1",
       "Error reading Pru_1_1_1.name: '1 2' is not a valid component name"},
      {true, "  Name = '9lives'\n", "Memo1",
       "Error reading Memo1.Name: '9lives' is not a valid component name"},
      {true, "  Name = 'Memo.One'\n", "Memo1",
       "Error reading Memo1.Name: 'Memo.One' is not a valid component name"},
      {true, "  Name = 'Memo\xF1'\n", "Memo1",
       "Error reading Memo1.Name: 'Memo\xF1' is not a valid component name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    platform::TComponent& target = c.memo ? static_cast<platform::TComponent&>(*window->Memo1)
                                          : static_cast<platform::TComponent&>(*window);
    readFileFails<platform::EComponentError>(
        target, std::string("object X: TX\n  Tag = 1\n") + c.line + "end\n", "EComponentError",
        c.message);
    EXPECT_EQ(target.Name(), c.nameAfter);
    saveAndReadBack(target, c.memo);
  }
}

TEST_F(ReadNames, ANameThatAnotherComponentBearsIsRefusedAtItsLine) {
  // The window finds its components by name without regard to case.
  for (const std::string name : {"Button1", "button1", "SaveDialog1"}) {
    SCOPED_TRACE(name);
    readFileFails<platform::EComponentError>(
        *window->Memo1, "object X: TX\n  Left = 20\n  Name = '" + name + "'\nend\n",
        "EComponentError",
        "Error reading Memo1.Name: A component named " + name + " already exists");
    EXPECT_EQ(window->Memo1->Name(), "Memo1");
    EXPECT_EQ(window->Memo1->Left(), 20);  // the line before stays applied
    EXPECT_NE(window->FindComponent(name), window->Memo1);
  }

  // The open command shows it with the application's full stop.
  writeBytes(folder / "clash.txt", crlf("object X: TX\n  Name = 'Button1'\nend\n"));
  openWith(*window->Button2, folder / "clash.txt");
  std::vector<std::string> shown;
  for (const backends::headless::Shown& s : backend.shown()) {
    if (const auto* box = std::get_if<backends::headless::MessageBoxShown>(&s)) {
      shown.push_back(box->text);
    }
  }
  EXPECT_EQ(shown, std::vector<std::string>{
                       "Error reading Memo1.Name: A component named Button1 already exists."});
  EXPECT_EQ(window->Memo1->Name(), "Memo1");

  // Its own name in another case is no other component's.
  readFile(*window->Memo1, "object X: TX\n  Name = 'MEMO1'\nend\n");
  EXPECT_EQ(window->Memo1->Name(), "MEMO1");
}

TEST_F(ReadNames, AnIdentifierIsTaken) {
  readFile(*window->Memo1, "object X: TX\n  Name = 'Memo_2b'\nend\n");
  EXPECT_EQ(window->Memo1->Name(), "Memo_2b");
  saveAndReadBack(*window->Memo1, true);
  EXPECT_EQ(window->Memo1->Name(), "Memo_2b");
}

TEST_F(ReadNames, AComponentWithoutANameSavesAndReadsBackWithTheClassOnlyHeader) {
  // Both ways to empty the name: a Name line, and a class-only header given to the routine.
  readFile(*window->Memo1, "object X: TX\n  Name = ''\nend\n");
  EXPECT_EQ(window->Memo1->Name(), "");
  window->Memo1->SetName("Memo1");
  funciones::TextoAComponente(*window->Memo1, "object TMemo\nend\n");
  ASSERT_EQ(window->Memo1->Name(), "");

  const std::string saved = saveMemo();
  EXPECT_EQ(saved.substr(0, saved.find('\r')), "object TMemo");
  const std::string before = memoText();
  funciones::LeerComponente(*window->Memo1, folder / "memo.txt");
  EXPECT_EQ(memoText(), before);
  // A failing line of the unnamed memo names its class.
  readFileFails<platform::EReadError>(*window->Memo1, "object X: TX\n  Foo = 1\nend\n",
                                      "EReadError",
                                      "Error reading TMemo.Foo: Property Foo does not exist");
}

}  // namespace

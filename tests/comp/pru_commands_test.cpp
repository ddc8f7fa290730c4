// The main window's global and its six commands, driven by clicks on the headless backend.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/exception.h"
#include "platform/graphics_types.h"
#include "tests/comp/pru_fixture.h"
#include "tests/platform/expect_failure.h"

namespace {

using testing_support::writeBytes;
namespace native = platform::native;
namespace headless = backends::headless;

// Plays the user: a test queues the answer that the next dialog will give, clicks a button, and
// then checks the window, the folder or the message boxes. The answer must be queued before the
// click, because the command runs within it. The tests also cover the global Pru, from creation to
// destruction, and the state in which the window starts.
class PruCommands : public testing_support::PruFixture {
 protected:
  // Picks the message boxes out of everything the backend has shown since the test began, in
  // order, and passes over the other kinds.
  std::vector<headless::MessageBoxShown> messageBoxes() const {
    std::vector<headless::MessageBoxShown> boxes;
    for (const headless::Shown& shown : backend.shown()) {
      if (const auto* box = std::get_if<headless::MessageBoxShown>(&shown)) boxes.push_back(*box);
    }
    return boxes;
  }
};

TEST_F(PruCommands, GlobalHoldsTheWindowWhileItExists) {
  EXPECT_EQ(Pru, window.get());
  // Destroys the window while the application still exists; the fixture is then left with an empty
  // pointer.
  window.reset();
  EXPECT_EQ(Pru, nullptr);
}

// A plain TEST, because the fixture would create the application whose absence is tested.
TEST(PruCreation, WithoutApplicationFailsAndLeavesTheGlobalEmpty) {
  testing_support::expectFailure<platform::EInvalidOperation>(
      [] { createPru(); }, "EInvalidOperation", "The application object does not exist");
  EXPECT_EQ(Pru, nullptr);
}

TEST_F(PruCommands, WindowStartsAsItsDescriptionSays) {
  EXPECT_EQ(window->Name(), "Pru");
  EXPECT_EQ(window->Caption(), "Pru");
  std::vector<std::string> components;
  for (int i = 0; i < window->ComponentCount(); ++i) {
    components.push_back(window->Components(i)->Name());
  }
  // The order is that of the components' creation, not of their numbers: Button4 comes before
  // Memo1, and Button3 after Button5.
  EXPECT_EQ(components, (std::vector<std::string>{"Button1", "Button2", "Button4", "Memo1",
                                                  "Button5", "Button3", "Button6", "OpenDialog1",
                                                  "SaveDialog1", "ColorDialog1", "FontDialog1"}));
  std::vector<std::string> tabOrder;
  for (const platform::TWinControl* control : window->TabOrderList()) {
    tabOrder.push_back(control->Name());
  }
  // The dialogs are components too but not windowed controls, so only the first seven names appear
  // here.
  EXPECT_EQ(tabOrder, (std::vector<std::string>{"Button1", "Button2", "Button4", "Memo1", "Button5",
                                                "Button3", "Button6"}));
  // \xF3 is a single byte of the code page, the letter that the property text writes as #243.
  EXPECT_EQ(window->Memo1->Lines().ToVector(),
            (std::vector<std::string>{"Prueba de ", "grabaci\xF3n/lectura", "de componentes"}));
  // The focus starts on the first control of the tab order.
  EXPECT_EQ(window->ActiveControl(), window->Button1);
}

TEST_F(PruCommands, ColourCommandColoursTheMemoOnConfirmationOnly) {
  // The cancelled dialog comes first, while the memo still has its starting colour, so that a
  // change would show.
  backend.queueColorCancel();
  click(*window->Button4);
  EXPECT_EQ(window->Memo1->Color(), platform::clWindow);
  backend.queueColor(native::ColorDialogAnswer{0x0080FF, {}});
  click(*window->Button4);
  EXPECT_EQ(window->Memo1->Color(), 0x0080FF);
  // Choosing a colour of its own leaves the memo detached from its parent's.
  EXPECT_FALSE(window->Memo1->ParentColor());
}

TEST_F(PruCommands, FontCommandCopiesTheDialogsFontOntoTheMemoOnly) {
  // An answer equal to the font the memo already has must not detach it from its parent's font.
  native::FontDialogAnswer same;
  same.font = {"MS Sans Serif", -11, 400, false, false, false, 1};
  backend.queueFont(same);
  click(*window->Button5);
  EXPECT_TRUE(window->Memo1->ParentFont());

  native::FontDialogAnswer arial;
  arial.font = {"Arial", -13, 700, true, false, false, 1};
  backend.queueFont(arial);
  click(*window->Button5);
  const platform::TFont& font = window->Memo1->Font();
  EXPECT_EQ(font.Name(), "Arial");
  EXPECT_EQ(font.Height(), -13);
  // Bold comes from the weight of 700 and italic from the first of the three flags; the two others
  // are false and add no style.
  EXPECT_EQ(font.Style(),
            platform::memberBit(platform::fsBold) | platform::memberBit(platform::fsItalic));
  EXPECT_FALSE(window->Memo1->ParentFont());
  // Neither the parent nor a sibling may pick up the font given to the memo.
  EXPECT_EQ(window->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(window->Button1->Font().Name(), "MS Sans Serif");
}

TEST_F(PruCommands, CancelledFileDialogsTouchNoFile) {
  // Takes in the saving and the loading commands alike, each with its own queued cancellation.
  for (const platform::TButton* button :
       {window->Button1, window->Button2, window->Button3, window->Button6}) {
    backend.queueFileCancel();
    click(*button);
  }
  EXPECT_EQ(folder.entries(), std::vector<std::string>{});
  // Cancelling is no failure, so nothing is reported either.
  EXPECT_EQ(messageBoxes().size(), 0u);
}

TEST_F(PruCommands, OpenMemoCommandReadsTheFileOntoTheMemo) {
  // The block names another object and class than the memo's, and its properties are applied all
  // the same. The blank line after "end" is accepted, as in the files that the program saves.
  writeBytes(folder / "memo.txt",
             "object Otro: TOtro\r\n  Left = 20\r\n  Lines.Strings = (\r\n"
             "    'hola')\r\nend\r\n\r\n");
  backend.queueFileName(folder / "memo.txt");
  click(*window->Button2);
  EXPECT_EQ(window->Memo1->Left(), 20);
  EXPECT_EQ(window->Memo1->Lines().ToVector(), std::vector<std::string>{"hola"});
  // Reading onto the memo leaves the window's name alone, unlike reading onto the window.
  EXPECT_EQ(window->Name(), "Pru");
}

TEST_F(PruCommands, WindowFileReadBackRenamesTheWindowAndTheNextSaveWritesTheNewName) {
  // Leaves window.txt in the folder, and the click below reads that same file.
  const std::string saved = saveWindow();
  backend.queueFileName(folder / "window.txt");
  click(*window->Button6);
  EXPECT_EQ(window->Name(), "Pru_1");
  // The caption doesn't follow the new name.
  EXPECT_EQ(window->Caption(), "Pru");
  EXPECT_EQ(Pru, window.get());
  std::string expected = saved;
  // Only the name in the first line is exchanged; the rest of the second save must match the first
  // byte for byte.
  expected.replace(0, std::string("object Pru:").size(), "object Pru_1:");
  EXPECT_EQ(saveWindow(), expected);
}

TEST_F(PruCommands, FailedLoadIsShownWithTheApplicationTitle) {
  const std::string missing = folder / "missing";
  backend.queueFileName(missing);
  // The failure ends in a message box and doesn't leave the click as an exception.
  click(*window->Button2);
  const std::vector<headless::MessageBoxShown> boxes = messageBoxes();
  // ASSERT stops the test here, since boxes[0] is read next.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "pru");  // the title of /usr/bin/pru
  EXPECT_EQ(boxes[0].text, "Cannot open file " + missing + ".");
  // 8 is the position at start-up: the failed load has not moved the memo.
  EXPECT_EQ(window->Memo1->Left(), 8);
}

}  // namespace

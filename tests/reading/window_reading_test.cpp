// Reading files onto the running window: the new name of every reading, properties it lacks,
// nested blocks, the active control, the caption, visibility and Enabled, and a memo file read
// onto it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/button.h"
#include "tests/reading/reading_fixture.h"
#include "tests/support/saved_window_text.h"

namespace {

using testing_support::crlf;
using testing_support::expectFailure;
using testing_support::writeBytes;

// Adds nothing to ReadingFixture; the separate class only gives these tests a suite name of their
// own.
class WindowReading : public testing_support::ReadingFixture {};

using testing_support::saved_window::kEnd;
using testing_support::saved_window::kOwnLines;
// The window's object line, which the read files start with.
const std::string& kHeader = testing_support::saved_window::kObjectLine;

// Each round saves, reads the saved file back and saves again, so the second reading starts from a
// file that already carries the first new name.
TEST_F(WindowReading, EveryReadingRenamesTheWindowAndTheNextSaveWritesTheNewName) {
  EXPECT_EQ(saveWindow(), crlf(kHeader + kOwnLines + kEnd));

  // The saved header says Pru and the window itself still bears that name, so the name counts as
  // taken and the first free number is added.
  openWith(*window->Button6, folder / "window.txt");
  EXPECT_EQ(window->Name(), "Pru_1");
  EXPECT_EQ(saveWindow(), crlf("object Pru_1: TPru\n" + kOwnLines + kEnd));

  // The header now says Pru_1, again the window's own name. The number is added to the header's
  // whole name, which gives Pru_1_1 and not Pru_2.
  openWith(*window->Button6, folder / "window.txt");
  EXPECT_EQ(window->Name(), "Pru_1_1");
  EXPECT_EQ(saveWindow(), crlf("object Pru_1_1: TPru\n" + kOwnLines + kEnd));

  // The file's Caption line keeps the title; the name never reaches it.
  EXPECT_EQ(window->Caption(), "Pru");
  // The peer is checked as well as the property, since the title on screen is a separate copy that
  // could differ.
  EXPECT_EQ(windowPeer().caption(), "Pru");
  // A failed reading through this command ends in a message box, so an empty list shows that both
  // readings completed.
  EXPECT_EQ(messageBoxTexts(), std::vector<std::string>{});
}

TEST_F(WindowReading, APropertyTheWindowLacksStopsTheReadingAfterTheLinesBeforeIt) {
  // The message says Pru_1 although the header says Pru: the window is renamed before its first
  // property line is read.
  readFileFails<platform::EReadError>(*window,
                                      "object Pru: TPru\n"
                                      "  Left = 100\n"
                                      "  Caption = 'Antes'\n"
                                      "  Foo = 1\n"
                                      "  Top = 50\n"
                                      "end\n",
                                      "EReadError",
                                      "Error reading Pru_1.Foo: Property Foo does not exist");
  EXPECT_EQ(window->Name(), "Pru_1");
  EXPECT_EQ(window->Left(), 100);
  EXPECT_EQ(window->Caption(), "Antes");
  // 189 is the Top from start-up. The line Top = 50 stands after the failing one and is not
  // applied.
  EXPECT_EQ(window->Top(), 189);
}

TEST_F(WindowReading, ANestedBlockOfAComponentTheWindowOwnsFailsAfterTheWindowsOwnLines) {
  // An object block asks for a new component, so the name of an existing one is refused; it does
  // not update Button1.
  readFileFails<platform::EComponentError>(*window,
                                           "object Pru: TPru\n"
                                           "  Left = 100\n"
                                           "  object Button1: TButton\n"
                                           "    Left = 0\n"
                                           "  end\n"
                                           "end\n",
                                           "EComponentError",
                                           "A component named Button1 already exists");
  EXPECT_EQ(window->Left(), 100);
  // Button1 keeps its Left of 160: the block's Left = 0 reaches neither it nor a new button.
  EXPECT_EQ(window->Button1->Left(), 160);
  // Owned components, child controls and peers are counted separately, so a half-made button left
  // behind in any of the three would show.
  EXPECT_EQ(window->ComponentCount(), 11);
  EXPECT_EQ(window->ControlCount(), 7);
  EXPECT_EQ(windowPeer().controls().size(), 7u);
}

TEST_F(WindowReading, ANestedBlockOfANewButtonAddsItToTheWindow) {
  // The block has no Width, Height or TabOrder line, so the checks below also cover what a new
  // button gets without them.
  readFile(*window,
           "object Pru: TPru\n"
           "  object Button7: TButton\n"
           "    Left = 8\n"
           "    Top = 190\n"
           "    Caption = 'Siete'\n"
           "    OnClick = Button4Click\n"
           "  end\n"
           "end\n");
  // The count must hold before the next line asks for index 11, the last of twelve.
  ASSERT_EQ(window->ComponentCount(), 12);
  auto* button = dynamic_cast<platform::TButton*>(window->Components(11));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Name(), "Button7");
  EXPECT_EQ(button->Owner(), window.get());
  EXPECT_EQ(button->Parent(), window.get());
  // The loading state must be over for the new button too, not just for the window that was read.
  EXPECT_FALSE(button->Loading());
  EXPECT_EQ(window->ControlCount(), 8);
  // Without a TabOrder line the new button goes behind the seven controls that were there.
  EXPECT_EQ(tabOrder(), (std::vector<std::string>{"Button1", "Button2", "Button4", "Memo1",
                                                  "Button5", "Button3", "Button6", "Button7"}));

  // It shows on the window in the window's font and runs the colour command.
  backends::headless::HeadlessButtonPeer* peer = windowPeer().findButton("Siete");
  ASSERT_NE(peer, nullptr);
  // Left and Top come from the file; 75 by 25 is the button's size when no line gives one.
  EXPECT_EQ(peer->bounds(), (platform::native::Bounds{8, 190, 75, 25}));
  EXPECT_EQ(peer->font().name, "MS Sans Serif");
  // The answer must be queued before the click, because the click opens the colour dialog. In
  // 0x0000FF the low byte is red, hence clRed on the memo.
  backend.queueColor(platform::native::ColorDialogAnswer{0x0000FF, {}});
  peer->userClick();
  EXPECT_EQ(window->Memo1->Color(), platform::clRed);
}

// A Name line cannot give a new component a name that another component already bears.
TEST_F(WindowReading, ANewButtonCannotTakeATakenNameThroughItsNameLine) {
  // The header's Button7 is free, so the component is made and the refusal comes later, from its
  // Name line. The counts below show that the button is then taken away again.
  readFileFails<platform::EComponentError>(*window,
                                           "object Pru: TPru\n"
                                           "  object Button7: TButton\n"
                                           "    Name = 'Button1'\n"
                                           "  end\n"
                                           "end\n",
                                           "EComponentError",
                                           "A component named Button1 already exists");
  EXPECT_EQ(window->ComponentCount(), 11);
  EXPECT_EQ(window->ControlCount(), 7);
  EXPECT_EQ(windowPeer().controls().size(), 7u);
}

// The button of the block before stays; the failing block's component goes.
TEST_F(WindowReading, ANestedBlockOfAnUnknownClassFailsAfterTheBlocksBeforeIt) {
  readFileFails<platform::EClassNotFound>(*window,
                                          "object Pru: TPru\n"
                                          "  Left = 100\n"
                                          "  object Button7: TButton\n"
                                          "    Caption = 'Siete'\n"
                                          "  end\n"
                                          "  object Label1: TLabel\n"
                                          "    Caption = 'x'\n"
                                          "  end\n"
                                          "end\n",
                                          "EClassNotFound", "Class TLabel not found");
  // The window's own lines come before its nested blocks and stay applied when a block fails.
  EXPECT_EQ(window->Left(), 100);
  ASSERT_EQ(window->ComponentCount(), 12);
  EXPECT_EQ(window->Components(11)->Name(), "Button7");
  // Button7 must not be left in the loading state, although the reading it belongs to failed.
  EXPECT_FALSE(window->Components(11)->Loading());
  EXPECT_EQ(window->ControlCount(), 8);
  EXPECT_NE(windowPeer().findButton("Siete"), nullptr);
}

TEST_F(WindowReading, CaptionSetsTheTitleAndVisibleFalseHidesTheWindow) {
  // The window is already showing, so Visible = True has to leave it on screen.
  readFile(*window, "object Pru: TPru\n  Caption = 'Ventana'\n  Visible = True\nend\n");
  EXPECT_EQ(windowPeer().caption(), "Ventana");
  EXPECT_TRUE(windowPeer().visible());

  // This file names no caption; it changes the visibility of a window that the first reading left
  // visible.
  readFile(*window, "object Pru: TPru\n  Visible = False\nend\n");
  EXPECT_FALSE(window->Visible());
  EXPECT_FALSE(windowPeer().visible());
}

// A disabled window takes no clicks, as on Windows; a later file enables it again.
TEST_F(WindowReading, EnabledFalseDisablesTheWindowAndItsButtonsUntilEnabledTrue) {
  readFile(*window, "object Pru: TPru\n  Enabled = False\nend\n");
  EXPECT_FALSE(window->Enabled());
  EXPECT_FALSE(windowPeer().enabled());
  // No line disables the button itself. Its click is refused because its window is disabled, which
  // userClick reports as false.
  EXPECT_FALSE(windowPeer().findButton("Fuente")->userClick());

  readFile(*window, "object Pru: TPru\n  Enabled = True\nend\n");
  EXPECT_TRUE(windowPeer().enabled());
  // Taking the focus works again, so enabling the window reaches its buttons without a line for
  // each of them.
  EXPECT_TRUE(windowPeer().findButton("Abrir prop. Memo")->userFocus());
}

// The reader goes by property names and does not refuse the file for being a memo's, so the lines
// that both classes have are applied to the window.
TEST_F(WindowReading, AMemoFileMovesTheWindowThenFailsAtTheLinesTheWindowLacks) {
  saveMemo();
  expectFailure<platform::EReadError>(
      [&] { funciones::LeerComponente(*window, folder / "memo.txt"); }, "EReadError",
      "Error reading Pru_1.Lines.Strings: Property Lines does not exist");
  // These are the memo's bounds, 137 by 177 at 8, 8. They come before Lines.Strings, whose first
  // part is the property the window lacks.
  EXPECT_EQ(windowPeer().bounds(), (platform::native::Bounds{8, 8, 137, 177}));
  EXPECT_EQ(window->Width(), 137);
  EXPECT_EQ(window->Height(), 177);
  EXPECT_EQ(window->Name(), "Pru_1");
}

// The focus after a reading through "Abrir prop. Form", whose click moves it to Button6.
TEST_F(WindowReading, TheFocusGoesToTheActiveControlOnlyWhenTheReadingCompletes) {
  // The two files differ only in the Foo line after ActiveControl, so a different focus can only
  // come from the reading's failure.
  writeBytes(folder / "good.txt", crlf(kHeader + "  ActiveControl = Button3\nend\n"));
  writeBytes(folder / "bad.txt", crlf(kHeader + "  ActiveControl = Button3\n  Foo = 1\nend\n"));

  openWith(*window->Button6, folder / "bad.txt");
  // The command reports the failure in a box and adds a full stop to the exception's message.
  EXPECT_EQ(messageBoxTexts(),
            std::vector<std::string>{"Error reading Pru_1.Foo: Property Foo does not exist."});
  // The ActiveControl line had been read before Foo failed, but a reference is resolved only after
  // the last line, so Button6 keeps the place its click gave it.
  EXPECT_EQ(window->ActiveControl(), window->Button6);
  EXPECT_TRUE(hasFocus(*window->Button6));

  openWith(*window->Button6, folder / "good.txt");
  EXPECT_EQ(window->ActiveControl(), window->Button3);
  EXPECT_TRUE(hasFocus(*window->Button3));
  EXPECT_FALSE(hasFocus(*window->Button6));
}

TEST_F(WindowReading, AnActiveControlTheWindowDoesNotOwnLeavesNoneWithoutAMessage) {
  // No component is called Button9. An unknown plain name empties the reference instead of raising
  // an error.
  readFile(*window, kHeader + "  ActiveControl = Button9\nend\n");
  EXPECT_EQ(window->ActiveControl(), nullptr);
  // Nothing moved the focus away from where start-up put it.
  EXPECT_TRUE(hasFocus(*window->Button1));
}

TEST_F(WindowReading, AnActiveControlThatIsADialogIsIgnored) {
  // OpenDialog1 is found, unlike Button9 in the test before, but it is no control. The old active
  // control therefore stays and is not emptied.
  readFile(*window, kHeader + "  ActiveControl = OpenDialog1\nend\n");
  EXPECT_EQ(window->ActiveControl(), window->Button1);
  EXPECT_TRUE(hasFocus(*window->Button1));
}

// The window itself cannot be its own active control: the refusal comes when the references
// are resolved, after every line, and no completion step follows.
TEST_F(WindowReading, AnActiveControlNamingTheWindowItselfFailsWhenReferencesAreResolved) {
  // On the window's own line, Owner names the window itself. The two lines after it show how far
  // the reading gets before the refusal.
  readFileFails<platform::EInvalidOperation>(*window,
                                             kHeader +
                                                 "  ActiveControl = Owner\n"
                                                 "  Caption = 'Despues'\n"
                                                 "  ClientWidth = 300\n"
                                                 "end\n",
                                             "EInvalidOperation",
                                             "Cannot focus a disabled or invisible window");
  // The caption line follows the refused one and is still applied, so the refusal cannot have come
  // while the lines were being read.
  EXPECT_EQ(window->Caption(), "Despues");
  EXPECT_EQ(window->ActiveControl(), window->Button1);
  // The client width is held until the reading completes. Had it been applied, the frame's 4 on
  // either side would have made the width 308.
  EXPECT_EQ(window->Width(), 364);
  EXPECT_FALSE(window->Loading());
}

}  // namespace

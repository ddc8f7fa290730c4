// Reading files onto the memo: names and identifiers in any case, sets, cursors, font names,
// refused values, the tab order, the lines, what a file leaves out, a window file read onto
// the memo, and the modified flag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics_types.h"
#include "platform/memo.h"
#include "tests/reading/reading_fixture.h"

namespace {

using platform::memberBit;
using platform::TMemo;
using platform::native::Bounds;
using testing_support::crlf;
using testing_support::expectFailure;
using testing_support::peerBounds;

// Reads short texts onto the window's memo and checks what the component and its peer then hold.
// Two parameterised suites cover single readings: values that are applied, and lines that are
// refused part-way through a file. The other tests put typing, saving, dialogs or a window file
// around the readings. readMemo adds only the header and the end, so a body must bring its own
// indentation and line ends. Many expected values are simply the state the fixture starts from:
// the memo at 8, 8, sized 137 by 177, and fourth in the tab order.
class MemoReading : public testing_support::ReadingFixture {
 protected:
  void readMemo(const std::string& body) {
    readFile(*window->Memo1, "object Memo1: TMemo\n" + body + "end\n");
  }
};

// The memo's lines before any reading, one byte per character: \xF3 is the 243 that a saved file
// writes as #243. The space that ends the first line counts in the comparison.
const std::vector<std::string> kSampleLines = {"Prueba de ", "grabaci\xF3n/lectura",
                                               "de componentes"};

// A body to read and the check the memo must then pass. The name becomes part of the test's name,
// so it must be unique in the suite and hold only letters, digits and underscores.
struct AppliedCase {
  const char* name;
  const char* lines;
  std::function<void(const TMemo&)> check;
};

class MemoReadingApplied : public MemoReading, public ::testing::WithParamInterface<AppliedCase> {};

TEST_P(MemoReadingApplied, TakesTheValue) {
  readMemo(GetParam().lines);
  GetParam().check(*window->Memo1);
  // No case has a Name line, so the memo must come out with the name it had.
  EXPECT_EQ(window->Memo1->Name(), "Memo1");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MemoReadingApplied,
    ::testing::Values(AppliedCase{"NamesAndIdentifiersInAnyCase", "  color = CLRED\n  LEFT = 20\n",
                                  [](const TMemo& m) {
                                    EXPECT_EQ(m.Color(), platform::clRed);
                                    // Only Left was read; the other three numbers are the memo's
                                    // starting ones.
                                    EXPECT_EQ(peerBounds(m), (Bounds{20, 8, 137, 177}));
                                  }},
                      AppliedCase{"UnknownSetMembersArePassedOver",
                                  "  Font.Style = [fsBold, fsFoo]\n",
                                  [](const TMemo& m) {
                                    // fsFoo drops out without an error, and the fsBold read before
                                    // it is kept.
                                    EXPECT_EQ(m.Font().Style(), memberBit(platform::fsBold));
                                    // Setting one property of the font is enough to give the memo
                                    // a font of its own.
                                    EXPECT_FALSE(m.ParentFont());
                                  }},
                      AppliedCase{"LongFontNameIsCutTo31Characters",
                                  "  Font.Name = 'Un nombre de fuente demasiado largo'\n",
                                  [](const TMemo& m) {
                                    // The name in the file has 35 characters, so its last four,
                                    // "argo", are cut.
                                    EXPECT_EQ(m.Font().Name(), "Un nombre de fuente demasiado l");
                                  }},
                      AppliedCase{"TheCurrentColourAgainKeepsParentColor",
                                  "  ParentColor = True\n  Color = clWindow\n",
                                  [](const TMemo& m) {
                                    // clWindow is the memo's colour already, so ParentColor stays
                                    // True and the memo takes the window's colour when the reading
                                    // ends.
                                    EXPECT_TRUE(m.ParentColor());
                                    EXPECT_EQ(m.Color(), platform::clBtnFace);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A line without indentation or line end, which the test adds, and the message its reading must
// fail with. The message carries the path as far as the part that fails, as in Memo1.Font.Foo.
struct RefusedCase {
  const char* name;
  const char* line;
  const char* message;
};

class MemoReadingRefused : public MemoReading, public ::testing::WithParamInterface<RefusedCase> {};

// The refused line comes after Top = 50 and before Width = 10.
TEST_P(MemoReadingRefused, FailsAndKeepsWhatCameBefore) {
  readFileFails<platform::EReadError>(*window->Memo1,
                                      std::string("object Memo1: TMemo\n  Top = 50\n  ") +
                                          GetParam().line + "\n  Width = 10\nend\n",
                                      "EReadError", GetParam().message);
  const TMemo& memo = *window->Memo1;
  // The 50 was read before the failure and is not rolled back; the width is still 137, not 10,
  // because the reading stops at the refused line.
  EXPECT_EQ(peerBounds(memo), (Bounds{8, 50, 137, 177}));
  // The properties the refused lines aim at keep their values; Left, the one not listed here, is
  // the 8 in the bounds above.
  EXPECT_EQ(memo.Color(), platform::clWindow);
  EXPECT_EQ(memo.Align(), platform::alNone);
  EXPECT_EQ(memo.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(memo.Lines().ToVector(), kSampleLines);
  // A reading that throws must still take the memo out of its loading state.
  EXPECT_FALSE(memo.Loading());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MemoReadingRefused,
    ::testing::Values(
        RefusedCase{"ColourTheMapLacks", "Color = clFoo",
                    "Error reading Memo1.Color: Invalid property value"},
        RefusedCase{"TextForAnInteger", "Left = 'x'",
                    "Error reading Memo1.Left: Invalid property value"},
        // No member of the enumeration bears the name, so none is stored.
        RefusedCase{"EnumerationIdentifierTheTypeLacks", "Align = alFoo",
                    "Error reading Memo1.Align: Invalid property value"},
        // The memo keeps its own font and lines object; only their properties can be set.
        RefusedCase{"NilForTheOwnedFont", "Font = nil",
                    "Error reading Memo1.Font: Invalid property value"},
        RefusedCase{"IdentifierForTheOwnedLines", "Lines = Memo1",
                    "Error reading Memo1.Lines: Invalid property value"},
        RefusedCase{"PropertyOfAnOwnedObjectItLacks", "Font.Foo = 1",
                    "Error reading Memo1.Font.Foo: Property Foo does not exist"},
        RefusedCase{"PathThroughAValueThatIsNoObject", "Color.Red = 1",
                    "Error reading Memo1.Color.Red: Invalid property path"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both identifiers stand for -22, and saving writes crSizeAll for it, so crSize does not survive a
// round trip.
TEST_F(MemoReading, CrSizeIsReadAsMinus22AndSavedAsCrSizeAll) {
  readMemo("  Cursor = crSize\n");
  EXPECT_EQ(window->Memo1->Cursor(), -22);
  EXPECT_EQ(saveMemo(), crlf("object Memo1: TMemo\n"
                             "  Left = 8\n"
                             "  Top = 8\n"
                             "  Width = 137\n"
                             "  Height = 177\n"
                             "  Cursor = crSizeAll\n"
                             "  Lines.Strings = (\n"
                             "    'Prueba de '\n"
                             "    'grabaci'#243'n/lectura'\n"
                             "    'de componentes')\n"
                             "  TabOrder = 3\n"
                             "end\n"
                             "\n"));
}

// The memo keeps the value but not the place; the next window file re-sorts the window's
// controls by the values they keep, and the memo's 0 ties with Button1's, which stays first.
TEST_F(MemoReading, TabOrderIsKeptUntilAWindowFileReSortsTheControls) {
  const std::vector<std::string> designed = {"Button1", "Button2", "Button4", "Memo1",
                                             "Button5", "Button3", "Button6"};
  readMemo("  TabOrder = 0\n");
  EXPECT_EQ(tabOrder(), designed);
  // TabOrder() gives the memo's actual place, still 3, and not the 0 just read.
  EXPECT_EQ(window->Memo1->TabOrder(), 3);

  // The file has no line about the tab order; reading it onto the window is enough to bring on the
  // re-sort.
  readFile(*window, "object Pru: TPru\n  Left = 362\nend\n");
  EXPECT_EQ(tabOrder(), (std::vector<std::string>{"Button1", "Memo1", "Button2", "Button4",
                                                  "Button5", "Button3", "Button6"}));
  // Button1 holds place 0, so the memo gets 1, and Button2 and Button4 move back to 2 and 3.
  EXPECT_EQ(window->Memo1->TabOrder(), 1);
  std::vector<platform::native::ControlPeer*> peers;
  for (const platform::TWinControl* control : window->TabOrderList()) {
    peers.push_back(control->Peer());
  }
  // The backend keeps an order of its own, which must match the components' list peer for peer.
  EXPECT_EQ(windowPeer().tabOrder(), peers);
}

TEST_F(MemoReading, AFileWithoutLinesKeepsTheMemosText) {
  memoPeer().userType("");
  // Saved while the memo is empty, the file has no lines to give, so opening it leaves the text
  // typed afterwards alone.
  saveMemo();
  memoPeer().userType("otro texto");
  openWith(*window->Button2, folder / "memo.txt");
  EXPECT_EQ(window->Memo1->Text(), "otro texto");
}

TEST_F(MemoReading, AStartUpFileKeepsTheColourAndFontChosenSince) {
  // Saved before the colour and font are chosen, so the file has no line for either and cannot
  // bring the old ones back.
  saveMemo();
  // The answer must be queued before the click, which shows the dialog that takes it.
  backend.queueColor(platform::native::ColorDialogAnswer{0x0080FF, {}});
  click(*window->Button4);
  platform::native::FontDialogAnswer arial;
  arial.font = {"Arial", -13, 700, false, false, false, 1};
  backend.queueFont(arial);
  click(*window->Button5);

  openWith(*window->Button2, folder / "memo.txt");
  EXPECT_EQ(window->Memo1->Color(), 0x0080FF);
  EXPECT_EQ(window->Memo1->Font().Name(), "Arial");
  EXPECT_EQ(window->Memo1->Font().Height(), -13);
  // The chosen font is the memo's own, so the end of the reading must not replace it with the
  // window's.
  EXPECT_FALSE(window->Memo1->ParentFont());
  EXPECT_EQ(memoPeer().font().name, "Arial");
}

TEST_F(MemoReading, AWrappedParagraphComesBackAsTwoLines) {
  // 21 characters fit on a line of the memo's width.
  memoPeer().userType("uno dos tres cuatro cinco seis");
  saveMemo();
  // Emptied, so that the text checked below can only come from the file.
  memoPeer().userType("");
  openWith(*window->Button2, folder / "memo.txt");
  // "uno dos tres cuatro " takes 20 characters and "cinco" would pass 21, so the memo wraps there.
  // The file stores the wrapped lines as separate strings, and reading them back ends each with a
  // line break, which turns the wrap into a real one.
  EXPECT_EQ(window->Memo1->Text(), "uno dos tres cuatro \r\ncinco seis\r\n");
  EXPECT_EQ(window->Memo1->Lines().ToVector(),
            (std::vector<std::string>{"uno dos tres cuatro ", "cinco seis"}));
}

TEST_F(MemoReading, AWindowFileMovesTheMemoThenFailsAtTheLinesTheMemoLacks) {
  saveWindow();
  expectFailure<platform::EReadError>(
      [&] { funciones::LeerComponente(*window->Memo1, folder / "window.txt"); }, "EReadError",
      "Error reading Memo1.ActiveControl: Property ActiveControl does not exist");
  // The window's own place and size, now on the memo: the bounds come before ActiveControl in the
  // file, and the memo has those properties too.
  EXPECT_EQ(memoPeer().bounds(), (Bounds{362, 189, 364, 220}));
  // The memo does not take the window's name from the file, and the window keeps its own.
  EXPECT_EQ(window->Memo1->Name(), "Memo1");
  EXPECT_EQ(window->Name(), "Pru");
}

// A completed reading clears the modified flag and takes the window's values that the
// switches ask for; a failed one does neither.
TEST_F(MemoReading, OnlyACompletedReadingClearsModifiedAndTakesTheWindowsValues) {
  memoPeer().userType("editado");
  ASSERT_TRUE(window->Memo1->Modified());

  readFileFails<platform::EReadError>(*window->Memo1,
                                      "object Memo1: TMemo\n"
                                      "  ParentColor = True\n"
                                      "  Foo = 1\n"
                                      "end\n",
                                      "EReadError",
                                      "Error reading Memo1.Foo: Property Foo does not exist");
  // The user's edit still counts as unsaved after the failed reading.
  EXPECT_TRUE(window->Memo1->Modified());
  // ParentColor = True was read before Foo failed, but the window's colour is taken only when a
  // reading completes.
  EXPECT_EQ(window->Memo1->Color(), platform::clWindow);
  EXPECT_FALSE(window->Memo1->Loading());

  readMemo("  ParentColor = True\n");
  EXPECT_FALSE(window->Memo1->Modified());
  EXPECT_EQ(window->Memo1->Color(), platform::clBtnFace);
  // The peer is given the RGB value that clBtnFace resolves to, not the system colour's
  // identifier.
  EXPECT_EQ(memoPeer().color(), 0xC0C0C0u);
}

}  // namespace

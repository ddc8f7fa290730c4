// The window's scale check and its held values at the end of a reading: TextHeight,
// PixelsPerInch, Scaled, ClientWidth and ClientHeight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/control.h"
#include "tests/reading/reading_fixture.h"

namespace {

using platform::native::Bounds;
using testing_support::crlf;
using testing_support::peerBounds;
using testing_support::replaced;

class WindowScaleReading : public testing_support::ReadingFixture {
 protected:
  struct Placed {
    const platform::TControl* control;
    Bounds bounds;
  };

  // Where the memo and the six buttons stand, in the window's control order.
  std::vector<Placed> placed() const {
    std::vector<Placed> result;
    for (int i = 0; i < window->ControlCount(); ++i) {
      const platform::TControl* control = window->Controls(i);
      result.push_back(
          {control, {control->Left(), control->Top(), control->Width(), control->Height()}});
    }
    return result;
  }
  void expectPlaced(const std::vector<Bounds>& expected) const {
    const std::vector<Placed> actual = placed();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(actual[i].control->Name());
      EXPECT_EQ(actual[i].bounds, expected[i]);
      EXPECT_EQ(peerBounds(*actual[i].control), expected[i]);
    }
  }
};

// At start-up: Button1, Button2, Button4, Memo1, Button5, Button3, Button6.
const std::vector<Bounds> kDesigned = {{160, 64, 113, 25}, {160, 88, 113, 25}, {160, 8, 75, 25},
                                       {8, 8, 137, 177},   {160, 32, 75, 25},  {160, 120, 113, 25},
                                       {160, 144, 113, 25}};
// Halved: the edges by MulDiv(x, 13, 26), which rounds halves up.
const std::vector<Bounds> kHalved = {{80, 32, 57, 13}, {80, 44, 57, 13}, {80, 4, 38, 13},
                                     {4, 4, 69, 89},   {80, 16, 38, 13}, {80, 60, 57, 13},
                                     {80, 72, 57, 13}};

TEST_F(WindowScaleReading, ATextHeightTwiceTheFontsHalvesTheControlsButNotTheWindow) {
  std::string file = saveWindow();
  file = replaced(file, "TextHeight = 13", "TextHeight = 26");
  file = replaced(file, "Width = 364", "Width = 400");
  testing_support::writeBytes(folder / "window.txt", file);
  funciones::LeerComponente(*window, folder / "window.txt");
  expectPlaced(kHalved);
  EXPECT_EQ(windowPeer().bounds(), (Bounds{362, 189, 400, 220}));
  EXPECT_EQ(window->PixelsPerInch(), 96);
  // The controls take the window's font, so their fonts are not rescaled.
  EXPECT_EQ(window->Memo1->Font().Height(), -11);
}

TEST_F(WindowScaleReading, AControlWithAFontOfItsOwnHasItsSizeRescaled) {
  platform::native::FontDialogAnswer arial;
  arial.font = {"Arial", -13, 400, false, false, false, 1};
  backend.queueFont(arial);
  click(*window->Button5);
  ASSERT_EQ(window->Memo1->Font().Size(), 10);
  readFile(*window, "object Pru: TPru\n  TextHeight = 26\nend\n");
  EXPECT_EQ(window->Memo1->Font().Size(), 5);
  EXPECT_EQ(window->Memo1->Font().Height(), -7);
  EXPECT_EQ(window->Button1->Font().Height(), -11);
}

TEST_F(WindowScaleReading, AFontHeightReadForAnotherScreenIsScaledBeforeItIsMeasured) {
  // Made on a screen of 192 pixels per inch: the font's -22 is -11 on this one, whose "0"
  // then measures 13 against the file's 26.
  readFile(*window,
           "object Pru: TPru\n"
           "  Font.Height = -22\n"
           "  PixelsPerInch = 192\n"
           "  TextHeight = 26\n"
           "end\n");
  EXPECT_EQ(window->Font().Height(), -11);
  EXPECT_EQ(window->Button1->Font().Height(), -11);
  EXPECT_EQ(window->PixelsPerInch(), 96);
  expectPlaced(kHalved);
}

TEST_F(WindowScaleReading, PixelsPerInchIsTakenOnlyAsItsRulesSay) {
  struct Case {
    const char* line;
    int pixelsPerInch;
    bool scaled;
  };
  const Case cases[] = {{"PixelsPerInch = 20", 96, true},
                        {"PixelsPerInch = 35", 96, true},
                        {"PixelsPerInch = 120", 120, true},
                        {"PixelsPerInch = 0", 0, false},
                        // An unscaled window takes no value but through Scaled.
                        {"PixelsPerInch = 120", 0, false},
                        {"Scaled = True", 96, true},
                        {"Scaled = False", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    readFile(*window, std::string("object Pru: TPru\n  ") + c.line + "\nend\n");
    EXPECT_EQ(window->PixelsPerInch(), c.pixelsPerInch);
    EXPECT_EQ(window->Scaled(), c.scaled);
  }
}

TEST_F(WindowScaleReading, AnUnscaledWindowSkipsTheScaleCheckAndIsSavedSo) {
  readFile(*window, "object Pru: TPru\n  PixelsPerInch = 0\n  TextHeight = 26\nend\n");
  expectPlaced(kDesigned);
  EXPECT_EQ(saveWindow(), crlf("object Pru_1: TPru\n"
                               "  Left = 362\n"
                               "  Top = 189\n"
                               "  Width = 364\n"
                               "  Height = 220\n"
                               "  ActiveControl = Button3\n"
                               "  Caption = 'Pru'\n"
                               "  Color = clBtnFace\n"
                               "  Font.Charset = DEFAULT_CHARSET\n"
                               "  Font.Color = clWindowText\n"
                               "  Font.Height = -11\n"
                               "  Font.Name = 'MS Sans Serif'\n"
                               "  Font.Style = []\n"
                               "  OldCreateOrder = True\n"
                               "  Scaled = False\n"
                               "  Visible = True\n"
                               "  PixelsPerInch = 0\n"
                               "  TextHeight = 13\n"
                               "end\n"
                               "\n"));
}

TEST_F(WindowScaleReading, TheClientSizeIsHeldAndAppliedWhenTheReadingEnds) {
  readFile(*window,
           "object Pru: TPru\n"
           "  HorzScrollBar.Position = 10\n"
           "  ClientHeight = 150\n"
           "  ClientWidth = 300\n"
           "  Width = 500\n"
           "  Height = 400\n"
           "end\n");
  // The frame adds 4 on either side and 23 above, 4 below.
  EXPECT_EQ(windowPeer().bounds(), (Bounds{362, 189, 308, 177}));
  EXPECT_EQ(window->ClientWidth(), 300);
  EXPECT_EQ(window->ClientHeight(), 150);
  // Without a rescale the scroll bars stay where the file put them.
  EXPECT_EQ(window->HorzScrollBar().Position(), 10);
}

TEST_F(WindowScaleReading, ARescaleResetsTheScrollBarsAndRescalesTheHeldClientSize) {
  readFile(*window,
           "object Pru: TPru\n"
           "  HorzScrollBar.Position = 10\n"
           "  VertScrollBar.Position = 5\n"
           "  ClientHeight = 150\n"
           "  ClientWidth = 300\n"
           "  TextHeight = 26\n"
           "end\n");
  expectPlaced(kHalved);
  EXPECT_EQ(window->ClientWidth(), 150);
  EXPECT_EQ(window->ClientHeight(), 75);
  EXPECT_EQ(window->HorzScrollBar().Position(), 0);
  EXPECT_EQ(window->VertScrollBar().Position(), 0);
}

// A failed reading runs no scale check and applies no held value; the window is no longer
// loading, so a client size set afterwards applies at once.
TEST_F(WindowScaleReading, AFailedReadingLeavesTheScaleAndTheHeldValuesAlone) {
  readFileFails<platform::EReadError>(*window,
                                      "object Pru: TPru\n"
                                      "  ClientWidth = 300\n"
                                      "  TextHeight = 26\n"
                                      "  Foo = 1\n"
                                      "end\n",
                                      "EReadError",
                                      "Error reading Pru_1.Foo: Property Foo does not exist");
  expectPlaced(kDesigned);
  EXPECT_EQ(window->Width(), 364);
  EXPECT_FALSE(window->Loading());
  window->SetClientWidth(200);
  EXPECT_EQ(window->Width(), 208);
}

}  // namespace

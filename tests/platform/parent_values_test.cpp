// Applying a colour or a font to a control, and the Parent... switches that make controls
// follow the window.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "tests/platform/form_fixture.h"

namespace {

using platform::clBlue;
using platform::clBtnFace;
using platform::clGreen;
using platform::clRed;
using platform::clWindow;

class ParentValuesTest : public testing_support::FormFixture {};

TEST_F(ParentValuesTest, AColourOtherThanTheCurrentOneRepaintsAndClearsParentColor) {
  EXPECT_EQ(memo->Color(), clWindow);
  EXPECT_FALSE(memo->ParentColor());
  // The control keeps the system colour, while its peer holds the RGB value it stands for. Red is
  // the low byte, so clRed reaches the peer as 0x0000FF.
  EXPECT_EQ(memoPeer().color(), 0xFFFFFFu);
  // White as RGB differs from the system colour clWindow, though it looks the same.
  memo->SetColor(0xFFFFFF);
  EXPECT_EQ(memo->Color(), 0xFFFFFF);
  memo->SetColor(clRed);
  EXPECT_EQ(memo->Color(), clRed);
  EXPECT_FALSE(memo->ParentColor());
  EXPECT_EQ(memoPeer().color(), 0x0000FFu);
}

TEST_F(ParentValuesTest, TheCurrentColourAgainLeavesParentColor) {
  // The memo starts with the switch off and its own clWindow. Turning the switch on outside of
  // reading takes the window's clBtnFace at once.
  memo->SetParentColor(true);
  EXPECT_EQ(memo->Color(), clBtnFace);
  // Writing the colour already held is no change, so it does not count as the memo choosing its
  // own.
  memo->SetColor(clBtnFace);
  EXPECT_TRUE(memo->ParentColor());
}

TEST_F(ParentValuesTest, AControlWithParentColorFollowsTheWindowUntilItsColourIsSet) {
  memo->SetParentColor(true);
  form->SetColor(clRed);
  EXPECT_EQ(memo->Color(), clRed);
  // A colour that arrives from the window leaves the switch on, unlike one set on the memo itself,
  // so later changes of the window still get through.
  EXPECT_TRUE(memo->ParentColor());
  EXPECT_EQ(memoPeer().color(), 0x0000FFu);
  memo->SetColor(clBlue);
  form->SetColor(clGreen);
  EXPECT_EQ(memo->Color(), clBlue);
  EXPECT_FALSE(memo->ParentColor());
}

TEST_F(ParentValuesTest, ParentColorSetWhileLoadingWaitsForTakeParentValues) {
  // Between BeginReading and Loaded the switch is only recorded. TakeParentValues then fetches the
  // window's colour, and it has to run before the new value can be seen.
  memo->BeginReading();
  memo->SetParentColor(true);
  EXPECT_EQ(memo->Color(), clWindow);
  memo->TakeParentValues();
  EXPECT_EQ(memo->Color(), clBtnFace);
  memo->Loaded();
}

TEST_F(ParentValuesTest, ControlsWithParentFontFollowTheWindowsFont) {
  ASSERT_TRUE(memo->ParentFont());
  form->Font().SetHeight(-13);
  EXPECT_EQ(memo->Font().Height(), -13);
  EXPECT_EQ(button1->Font().Height(), -13);
  EXPECT_TRUE(memo->ParentFont());
  EXPECT_EQ(memoPeer().font().height, -13);
  EXPECT_EQ(buttonPeer(*button1).font().height, -13);
}

TEST_F(ParentValuesTest, OnlyARealFontChangeClearsParentFont) {
  // A new font at 96 pixels per inch equals the one the memo has, so this Assign and the two
  // setters after it change nothing and the switch survives.
  platform::TFont same(96);
  memo->Font().Assign(same);
  memo->Font().SetHeight(-11);
  memo->Font().SetName("MS Sans Serif");
  EXPECT_TRUE(memo->ParentFont());
  memo->Font().SetName("Arial");
  EXPECT_FALSE(memo->ParentFont());
  EXPECT_EQ(memoPeer().font().name, "Arial");
  // Shows the switch at work: button1 still follows and gets -20, while the memo, now with a font
  // of its own, stays at -11.
  form->Font().SetHeight(-20);
  EXPECT_EQ(memo->Font().Height(), -11);
  EXPECT_EQ(button1->Font().Height(), -20);
}

TEST_F(ParentValuesTest, ParentFontTrueTakesTheWindowsFontAtOnceOrAfterReading) {
  form->Font().SetName("Arial");
  // Setting a different name turns ParentFont off, so the next line really switches it back on.
  // The same preparation is repeated below for the reading case.
  memo->Font().SetName("Courier New");
  memo->SetParentFont(true);
  EXPECT_EQ(memo->Font().Name(), "Arial");
  EXPECT_TRUE(memo->ParentFont());

  memo->Font().SetName("Courier New");
  memo->BeginReading();
  memo->SetParentFont(true);
  EXPECT_EQ(memo->Font().Name(), "Courier New");
  memo->TakeParentValues();
  memo->Loaded();
  EXPECT_EQ(memo->Font().Name(), "Arial");
  EXPECT_TRUE(memo->ParentFont());
}

TEST_F(ParentValuesTest, TheOtherSwitchesFollowTheWindowTheSameWay) {
  form->SetShowHint(true);
  form->SetBiDiMode(platform::bdRightToLeft);
  form->SetCtl3D(false);
  EXPECT_TRUE(memo->ShowHint());
  EXPECT_EQ(memo->BiDiMode(), platform::bdRightToLeft);
  EXPECT_FALSE(memo->Ctl3D());
  EXPECT_TRUE(memo->ParentShowHint());
  EXPECT_TRUE(memo->ParentBiDiMode());
  EXPECT_TRUE(memo->ParentCtl3D());
  memo->SetCtl3D(true);
  EXPECT_FALSE(memo->ParentCtl3D());
}

TEST_F(ParentValuesTest, AControlPutOnAWindowTakesWhatItsSwitchesSay) {
  form->SetColor(clRed);
  form->Font().SetName("Arial");
  platform::TMemo& other = form->InsertComponent(std::make_unique<platform::TMemo>());
  // With no parent yet there is no colour to take; the switch takes effect at SetParent.
  // ParentFont is on from the start, which is why the font follows without being asked.
  other.SetParentColor(true);
  other.SetParent(form.get());
  EXPECT_EQ(other.Color(), clRed);
  EXPECT_EQ(other.Font().Name(), "Arial");
}

}  // namespace

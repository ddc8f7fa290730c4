// The window: its peer, client size, pixels per inch, scale check, active control, the
// components it writes, and its place among the application's forms.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/exception.h"
#include "platform/file_dialogs.h"
#include "tests/platform/expect_failure.h"
#include "tests/platform/form_fixture.h"

namespace {

using platform::native::Bounds;
using testing_support::expectFailure;

// The expected numbers rest on the window the fixture sets up: left 362, top 189, 364 wide and 220
// high, hidden, with a memo and two buttons standing on it.
class CustomFormTest : public testing_support::FormFixture {};

// Each setter passes the whole bounds on by itself, so two calls leave two entries, the first
// still with the old height of 220.
TEST_F(CustomFormTest, EachBoundMovesTheWindowAtOnce) {
  form->SetLeft(10);
  form->SetHeight(300);
  const std::vector<Bounds>& log = window().boundsLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], (Bounds{10, 189, 364, 220}));
  EXPECT_EQ(log.back(), (Bounds{10, 189, 364, 300}));
}

TEST_F(CustomFormTest, TheUsersMoveReachesTheForm) {
  window().userSetBounds({1, 2, 300, 200});
  EXPECT_EQ(form->Left(), 1);
  EXPECT_EQ(form->Top(), 2);
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Height(), 200);
}

TEST_F(CustomFormTest, ShowsItsCaptionColourAndVisibility) {
  form->SetCaption("Pru");
  EXPECT_EQ(window().caption(), "Pru");
  EXPECT_EQ(window().color(), 0xC0C0C0u);  // clBtnFace
  EXPECT_FALSE(window().visible());
  form->SetVisible(true);
  EXPECT_TRUE(window().visible());
  form->SetVisible(false);
  EXPECT_FALSE(window().visible());
}

// The frame takes 8 from the width and 27 from the height. Outside reading, a client size resizes
// the window at once: 400 + 8 gives 408. During reading it is only held, and the height stays 220
// until the scale check applies it: 100 + 27 gives 127.
TEST_F(CustomFormTest, TheClientSizeIsTheOuterSizeLessTheFrame) {
  EXPECT_EQ(form->ClientWidth(), 356);
  EXPECT_EQ(form->ClientHeight(), 193);
  form->SetClientWidth(400);
  EXPECT_EQ(form->Width(), 408);
  form->BeginReading();
  form->SetClientHeight(100);
  EXPECT_EQ(form->Height(), 220);
  EXPECT_EQ(form->HeldClientHeight(), 100);
  form->ScaleCheck();
  EXPECT_EQ(form->Height(), 127);
  form->Loaded();
}

// A value is taken when it is 0 or at least 36; 35, 20 and 1 leave the old one. Once the value is
// 0 the window is unscaled and takes no other, so 120 after 0 stays 0.
TEST_F(CustomFormTest, PixelsPerInchIsTakenOnlyAsTheRulesSay) {
  struct Case {
    int start;
    int value;
    int expected;
  };
  const Case cases[] = {
      {96, 120, 120}, {96, 36, 36}, {96, 35, 96}, {96, 20, 96},
      {96, 1, 96},    {96, 0, 0},   {0, 120, 0},  {0, 0, 0},
  };
  for (const Case& c : cases) {
    // Turning scaling on puts back the screen's 96 even after the previous case left 36, which
    // gives each case its own start.
    form->SetScaled(c.start != 0);
    form->SetPixelsPerInch(c.value);
    EXPECT_EQ(form->PixelsPerInch(), c.expected) << c.start << " then " << c.value;
    EXPECT_EQ(form->Scaled(), c.expected != 0);
  }
  form->SetScaled(true);
  EXPECT_EQ(form->PixelsPerInch(), 96);
}

TEST_F(CustomFormTest, TheTextHeightOfTheWindowsFontIsMeasured) {
  EXPECT_EQ(form->TextHeight(), 13);
  form->Font().SetHeight(-22);
  EXPECT_EQ(form->TextHeight(), 26);
}

// The font measures 13 against the held 26, so everything is scaled by 13/26 when loading ends.
// Both edges are scaled and the size is their difference: button1 goes from 160 to 80, its right
// edge from 273 to 137 after rounding, leaving a width of 57. The window keeps its position, but
// its client width goes from 200 to 100, and the frame's 8 makes 108.
TEST_F(CustomFormTest, AHeldTextHeightOtherThanTheFontsRescalesTheControls) {
  memo->Font().SetSize(10);  // its own font: scaled with it
  form->HorzScrollBar().SetPosition(5);
  form->BeginReading();
  form->SetHeldTextHeight(26);
  form->SetClientWidth(200);
  form->EndReading();
  form->Loaded();
  EXPECT_EQ(memo->Left(), 4);
  EXPECT_EQ(memo->Top(), 4);
  EXPECT_EQ(memo->Width(), 69);  // MulDiv(8 + 137, 13, 26) - 4
  EXPECT_EQ(memo->Height(), 89);
  EXPECT_EQ(memo->Font().Size(), 5);
  EXPECT_EQ(button1->Left(), 80);
  EXPECT_EQ(button1->Width(), 57);           // MulDiv(273, 13, 26) - 80
  EXPECT_EQ(button1->Font().Height(), -11);  // follows the window's font
  EXPECT_EQ(form->HorzScrollBar().Position(), 0);
  EXPECT_EQ(form->Left(), 362);
  EXPECT_EQ(form->Width(), 108);  // the held ClientWidth, halved, plus the frame
}

// Text written at 120 pixels per inch is shown at 96, so a font height read as -14 becomes -14 *
// 96 / 120, rounded to -11. Only a height set during the reading is converted.
TEST_F(CustomFormTest, TheScaleCheckTakesTheScreensPixelsPerInch) {
  struct Case {
    const char* name;
    bool fontLine;
    int expectedHeight;
  };
  const Case cases[] = {
      {"a font line scales the height to the screen", true, -11},
      {"without a font line the height stays", false, -14},
  };
  for (const Case& c : cases) {
    // In the second case -14 is set before the reading begins, so it counts as the window's own
    // height and not as a font line.
    form->Font().SetHeight(c.fontLine ? -11 : -14);
    form->BeginReading();
    if (c.fontLine) form->Font().SetHeight(-14);
    form->SetPixelsPerInch(120);
    // The held text height equals what the final font measures, so the controls have no reason to
    // be rescaled and the memo stays at 8.
    form->SetHeldTextHeight(backend.textHeight({"", c.expectedHeight}));
    form->EndReading();
    form->Loaded();
    EXPECT_EQ(form->Font().Height(), c.expectedHeight) << c.name;
    EXPECT_EQ(form->PixelsPerInch(), 96) << c.name;
    EXPECT_EQ(memo->Left(), 8) << c.name;
  }
}

// An unscaled window ignores the held text height of 26. In the second half no text height is
// read, so the scale check does not run its conversion and the 120 read stays instead of giving
// way to the screen's 96.
TEST_F(CustomFormTest, WithoutTextHeightOrUnscaledNothingIsRescaled) {
  form->BeginReading();
  form->SetScaled(false);
  form->SetHeldTextHeight(26);
  form->EndReading();
  form->Loaded();
  EXPECT_EQ(memo->Left(), 8);
  EXPECT_EQ(form->PixelsPerInch(), 0);
  form->SetScaled(true);
  form->BeginReading();
  EXPECT_TRUE(form->OldCreateOrder());
  // A new reading starts from defaults: the 26 held by the previous one is gone.
  EXPECT_EQ(form->HeldTextHeight(), 0);
  form->SetPixelsPerInch(120);
  form->EndReading();
  form->Loaded();
  EXPECT_EQ(form->PixelsPerInch(), 120);
}

TEST_F(CustomFormTest, ActiveControlMovesTheFocus) {
  form->SetActiveControl(button2);
  EXPECT_EQ(form->ActiveControl(), button2);
  EXPECT_TRUE(buttonPeer(*button2).hasFocus());
  EXPECT_TRUE(button2->Focused());
  form->SetActiveControl(nullptr);
  EXPECT_EQ(form->ActiveControl(), nullptr);
}

// The window itself and a hidden button are refused with the same failure, whereas a component
// that is no control is ignored without one and leaves button1 active.
TEST_F(CustomFormTest, ActiveControlRefusesTheWindowAndWhatCannotTakeTheFocus) {
  form->SetActiveControl(button1);
  expectFailure<platform::EInvalidOperation>([&] { form->SetActiveControl(form.get()); },
                                             "EInvalidOperation",
                                             "Cannot focus a disabled or invisible window");
  button2->SetVisible(false);
  expectFailure<platform::EInvalidOperation>([&] { form->SetActiveControl(button2); },
                                             "EInvalidOperation",
                                             "Cannot focus a disabled or invisible window");
  // A component that is not a control is passed over.
  auto& dialog = form->InsertComponent(std::make_unique<platform::TOpenDialog>());
  form->SetActiveControl(&dialog);
  EXPECT_EQ(form->ActiveControl(), button1);
}

// While reading, the control is only remembered, and its peer gets the focus in Loaded. If it is
// disabled by then, it stays the active control without the focus, and no failure is raised.
TEST_F(CustomFormTest, ActiveControlReadGetsTheFocusWhenTheReadingEnds) {
  form->BeginReading();
  form->SetActiveControl(button2);
  EXPECT_FALSE(buttonPeer(*button2).hasFocus());
  form->Loaded();
  EXPECT_TRUE(buttonPeer(*button2).hasFocus());

  form->BeginReading();
  form->SetActiveControl(button1);
  button1->SetEnabled(false);
  form->Loaded();
  EXPECT_EQ(form->ActiveControl(), button1);
  EXPECT_FALSE(buttonPeer(*button1).hasFocus());
}

// button1 is hidden and therefore passed over; no active control is set by hand.
TEST_F(CustomFormTest, ShowingTheWindowFocusesTheFirstControlInTabOrder) {
  button1->SetVisible(false);
  form->SetVisible(true);
  EXPECT_EQ(form->ActiveControl(), button2);
  EXPECT_TRUE(buttonPeer(*button2).hasFocus());
}

TEST_F(CustomFormTest, TheUsersClickFocusesTheButtonThenRunsOnClick) {
  struct Handler : platform::TPersistent {
    std::string_view ClassName() const override { return "Handler"; }
    void clicked(platform::TPersistent* sender) {
      // The active control is noted inside the handler, because a look after the click could not
      // tell whether the focus moved before or after OnClick ran.
      focusedAtClick = form->ActiveControl();
      this->sender = sender;
    }
    platform::TForm* form = nullptr;
    platform::TWinControl* focusedAtClick = nullptr;
    platform::TPersistent* sender = nullptr;
  } handler;
  handler.form = form.get();
  button2->SetOnClick({&handler, platform::methodThunk<Handler, &Handler::clicked>});
  ASSERT_TRUE(buttonPeer(*button2).userClick());
  EXPECT_EQ(handler.focusedAtClick, button2);
  EXPECT_EQ(handler.sender, button2);
}

// The exception does not leave userClick: it ends as a message box, with the full stop added to
// its text.
TEST_F(CustomFormTest, AFailingClickIsShownAndTheWindowGoesOn) {
  struct Handler : platform::TPersistent {
    std::string_view ClassName() const override { return "Handler"; }
    void clicked(platform::TPersistent*) { throw platform::EFOpenError("Cannot open file x"); }
  } handler;
  button1->SetOnClick({&handler, platform::methodThunk<Handler, &Handler::clicked>});
  buttonPeer(*button1).userClick();
  ASSERT_EQ(backend.shown().size(), 1u);
  const auto& box = std::get<backends::headless::MessageBoxShown>(backend.shown()[0]);
  EXPECT_EQ(box.caption, "pru");  // the title of /usr/bin/pru
  EXPECT_EQ(box.text, "Cannot open file x.");
}

TEST_F(CustomFormTest, AControlThatGoesAwayIsNoLongerActive) {
  form->SetActiveControl(button2);
  // RemoveComponent hands the ownership back, and reset destroys the button at once, peer
  // included.
  form->RemoveComponent(*button2).reset();
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(form->ControlCount(), 2);
  EXPECT_EQ(window().controls().size(), 2u);
}

// The window's controls come first, in control order, and then the other owned components in the
// order of insertion. The loose button has no parent and so counts among the latter; the foreign
// one stands on the window but is left out, as the form does not own it.
TEST_F(CustomFormTest, WritesItsControlsThenItsOtherComponents) {
  auto& dialog = form->InsertComponent(std::make_unique<platform::TOpenDialog>());
  auto& loose = form->InsertComponent(std::make_unique<platform::TButton>());
  platform::TButton foreign;  // stands on the window, owned by none
  foreign.SetParent(form.get());
  memo->SetParent(nullptr);
  memo->SetParent(form.get());  // now last in control order
  EXPECT_EQ(form->ChildrenToWrite(*form),
            (std::vector<platform::TComponent*>{button1, button2, memo, &dialog, &loose}));
  EXPECT_EQ(memo->ChildrenToWrite(*form), std::vector<platform::TComponent*>{});
  // The local button leaves the window before it goes out of scope, since the form outlives the
  // test body.
  foreign.SetParent(nullptr);
}

TEST_F(CustomFormTest, ReadingStandsANewControlOnTheWindow) {
  auto& button = form->InsertComponent(std::make_unique<platform::TButton>());
  button.SetParentComponent(form.get());
  EXPECT_EQ(button.Parent(), form.get());
  EXPECT_NE(button.Peer(), nullptr);
  auto& dialog = form->InsertComponent(std::make_unique<platform::TOpenDialog>());
  // A dialog cannot hold controls, so the memo keeps the parent it had.
  memo->SetParentComponent(&dialog);
  EXPECT_EQ(memo->Parent(), form.get());
}

TEST_F(CustomFormTest, ItIsOneOfTheApplicationsFormsWhileItExists) {
  EXPECT_EQ(application.Forms(), std::vector<platform::TComponent*>{form.get()});
  EXPECT_EQ(application.MainForm(), form.get());
  // Destroying the form takes it off the application's list and its window off the backend's.
  form.reset();
  EXPECT_TRUE(application.Forms().empty());
  EXPECT_TRUE(backend.windows().empty());
}

TEST_F(CustomFormTest, ClosingTheMainWindowEndsTheMessageLoop) {
  // The close is posted as a task because Run does not return until told to quit; the headless
  // loop would raise a failure if it ran out of tasks first.
  backend.post([&] { window().userClose(); });
  EXPECT_EQ(application.Run(), 0);
}

// A plain TEST is used because the fixture would create the application whose absence is tested.
TEST(CustomFormWithoutApplicationTest, CannotBeCreated) {
  expectFailure<platform::EInvalidOperation>([] { platform::TForm form; }, "EInvalidOperation",
                                             "The application object does not exist");
}

}  // namespace

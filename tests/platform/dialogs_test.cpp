// The dialog components: the requests they make from their state and what they keep of the
// answers.
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/headless_backend.h"
#include "platform/application.h"
#include "platform/color_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/font_dialog.h"

namespace {

using backends::headless::ColorDialogShown;
using backends::headless::FileDialogShown;
using backends::headless::FontDialogShown;
using platform::memberBit;

// Each test gets a fresh fixture, so queued answers and recorded dialogs never carry over from one
// test to the next. A test queues the user's answers in the backend, runs a dialog, then checks
// both the request the backend recorded and the state the dialog kept.
class DialogsTest : public ::testing::Test {
 protected:
  // Call this only after a dialog has been shown, since back() needs a non-empty record. T must
  // match the kind of the latest dialog: std::get throws std::bad_variant_access for another kind,
  // which fails the test.
  template <typename T>
  const T& lastShown() const {
    return std::get<T>(backend.shown().back());
  }

  // Declared before the application, which is constructed from it; members are built in this order
  // and destroyed in reverse.
  backends::headless::HeadlessBackend backend;
  platform::TApplication application{backend};
};

TEST_F(DialogsTest, TheFileDialogsAskWithTheProgramsSettings) {
  platform::TOpenDialog open;
  platform::TSaveDialog save;
  // With no answer queued, a dialog ends as if cancelled, but its request is still recorded.
  EXPECT_FALSE(open.Execute());
  EXPECT_FALSE(save.Execute());
  const platform::native::FileDialogRequest& saved = lastShown<FileDialogShown>().request;
  EXPECT_TRUE(saved.save);
  EXPECT_EQ(saved.fileName, "");
  EXPECT_EQ(saved.filter, "");
  EXPECT_EQ(saved.filterIndex, 1);
  EXPECT_EQ(saved.initialDir, "");
  EXPECT_EQ(saved.title, "");
  EXPECT_EQ(saved.defaultExt, "");
  EXPECT_EQ(saved.bufferSize, 260);
  EXPECT_TRUE(saved.hideReadOnly);
  EXPECT_TRUE(saved.enableSizing);
  EXPECT_TRUE(saved.explorer);
  EXPECT_TRUE(saved.enableHook);
  // The open dialog ran first, so its request is at index 0, while lastShown gives the save
  // dialog's.
  EXPECT_FALSE(std::get<FileDialogShown>(backend.shown()[0]).request.save);
}

TEST_F(DialogsTest, AFileDialogRemembersTheLastNameConfirmedInIt) {
  platform::TOpenDialog open;
  platform::TSaveDialog save;
  backend.queueFileName("/tmp/memo");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), "/tmp/memo");
  backend.queueFileCancel();
  EXPECT_FALSE(save.Execute());
  // The confirmed name is offered again as the starting name, and the cancel does not clear it.
  EXPECT_EQ(lastShown<FileDialogShown>().request.fileName, "/tmp/memo");
  EXPECT_EQ(save.FileName(), "/tmp/memo");
  // The name belongs to the one dialog object: the open dialog still starts empty after the save
  // dialog took a name.
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(lastShown<FileDialogShown>().request.fileName, "");
}

TEST_F(DialogsTest, ANameThatDoesNotFitTheBufferCountsAsACancel) {
  platform::TOpenDialog open;
  // The slash and 258 letters make 259 characters, which with a terminating null fill the buffer
  // of 260. One more letter is too long.
  const std::string fits = "/" + std::string(258, 'a');
  backend.queueFileName(fits);
  EXPECT_TRUE(open.Execute());
  backend.queueFileName(fits + "b");
  EXPECT_FALSE(open.Execute());
  // The refused name leaves the earlier one in place.
  EXPECT_EQ(open.FileName(), fits);
}

TEST_F(DialogsTest, TheColourDialogOpensBlackAndKeepsItsColours) {
  platform::TColorDialog dialog;
  EXPECT_TRUE(dialog.Ctl3D());
  EXPECT_FALSE(dialog.Execute());
  const platform::native::ColorDialogRequest first = lastShown<ColorDialogShown>().request;
  EXPECT_EQ(first.color, 0u);
  // A custom colour slot not yet set holds 0xFFFFFFFF, not black.
  for (std::uint32_t slot : first.customColors) EXPECT_EQ(slot, 0xFFFFFFFFu);
  EXPECT_TRUE(first.rgbInit);
  EXPECT_TRUE(first.enableHook);

  platform::native::ColorDialogAnswer answer;
  answer.color = 0x0080FF;
  // Only slot 0 differs from the initial state, so the later comparison of the whole array shows
  // both the changed slot and the untouched ones.
  answer.customColors.fill(0xFFFFFFFF);
  answer.customColors[0] = 0x123456;
  backend.queueColor(answer);
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Color(), 0x0080FF);
  // Nothing is queued here, so this run is cancelled; it serves to show that the next request
  // starts from the accepted colours.
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(lastShown<ColorDialogShown>().request.color, 0x0080FFu);
  EXPECT_EQ(lastShown<ColorDialogShown>().request.customColors, answer.customColors);
  EXPECT_EQ(dialog.Color(), 0x0080FF);
}

TEST_F(DialogsTest, TheFontDialogOpensWithItsOwnFont) {
  platform::TFontDialog dialog;
  dialog.Font().SetStyle(memberBit(platform::fsBold) | memberBit(platform::fsUnderline));
  EXPECT_FALSE(dialog.Execute());
  const platform::native::FontDialogRequest& request = lastShown<FontDialogShown>().request;
  // Bold goes out as weight 700, and underline as the second of the three flags, between italic
  // and strikeout.
  EXPECT_EQ(request.font,
            (platform::native::LogFont{"MS Sans Serif", -11, 700, false, true, false, 1}));
  EXPECT_EQ(request.color, 0u);  // clWindowText on the screen
  EXPECT_TRUE(request.screenFonts);
  EXPECT_TRUE(request.effects);
  EXPECT_TRUE(request.enableHook);
  EXPECT_EQ(request.minSize, 0);
  EXPECT_EQ(request.maxSize, 0);
}

TEST_F(DialogsTest, TheFontDialogTakesTheChoiceByItsRules) {
  struct Case {
    const char* name;
    // The two flags after the font and colour say whether the user changed the script and the
    // colour selection.
    platform::native::FontDialogAnswer answer;
    int charset;
    platform::TColor color;
    platform::TFontStyles style;
  };
  using platform::native::LogFont;
  // The character set is taken when the face differs, ignoring case, or the script flag is set:
  // Arial with 0 gives 0, but "ms sans serif" with 0 keeps 1. The colour is taken only with its
  // own flag, so 0x0000FF is ignored without it.
  const Case cases[] = {
      {"weight 600 is bold",
       {LogFont{"MS Sans Serif", -13, 600}, 0, false, false},
       1,
       platform::clWindowText,
       memberBit(platform::fsBold)},
      {"weight 400 is not",
       {LogFont{"MS Sans Serif", -13, 400, true, false, true}, 0, false, false},
       1,
       platform::clWindowText,
       memberBit(platform::fsItalic) | memberBit(platform::fsStrikeOut)},
      {"another face takes its character set",
       {LogFont{"Arial", -13, 400, false, false, false, 0}, 0, false, false},
       0,
       platform::clWindowText,
       0},
      {"the same face in another case keeps it",
       {LogFont{"ms sans serif", -13, 400, false, false, false, 0}, 0, false, false},
       1,
       platform::clWindowText,
       0},
      {"a changed script takes it",
       {LogFont{"MS Sans Serif", -13, 400, false, false, false, 204}, 0, true, false},
       204,
       platform::clWindowText,
       0},
      {"an unchanged colour selection keeps the colour",
       {LogFont{"MS Sans Serif", -13, 400}, 0x0000FF, false, false},
       1,
       platform::clWindowText,
       0},
      {"a changed colour selection takes it",
       {LogFont{"MS Sans Serif", -13, 400}, 0x0000FF, false, true},
       1,
       0x0000FF,
       0},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so that no case starts from the font an earlier one chose.
    platform::TFontDialog dialog;
    // Set before the dialog runs, because the answer must leave the pitch alone.
    dialog.Font().SetPitch(platform::fpFixed);
    backend.queueFont(c.answer);
    ASSERT_TRUE(dialog.Execute()) << c.name;
    const platform::TFont& font = dialog.Font();
    // The name is taken as answered, even when only its case differs and the character set stays.
    EXPECT_EQ(font.Name(), c.answer.font.faceName) << c.name;
    EXPECT_EQ(font.Height(), -13) << c.name;
    EXPECT_EQ(font.Charset(), c.charset) << c.name;
    EXPECT_EQ(font.Color(), c.color) << c.name;
    EXPECT_EQ(font.Style(), c.style) << c.name;
    EXPECT_EQ(font.Pitch(), platform::fpFixed) << c.name;
  }
}

TEST_F(DialogsTest, ACancelledFontDialogKeepsItsFont) {
  platform::TFontDialog dialog;
  backend.queueFontCancel();
  EXPECT_FALSE(dialog.Execute());
  // The same face and height that an untouched dialog sends in its request.
  EXPECT_EQ(dialog.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(dialog.Font().Height(), -11);
}

}  // namespace

// The colour dialog: its opening colour, its 16 custom colours, and the answer.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "backends/qt/qt_backend.h"
#include "tests/qt/dialog_answer.h"

namespace backends::qt::testing {
namespace {

using platform::native::ColorDialogAnswer;
using platform::native::ColorDialogRequest;

// Marks a custom colour slot that holds no colour. It can't be mistaken for a 0x00BBGGRR colour,
// whose top byte is zero.
constexpr std::uint32_t kUndefined = 0xFFFFFFFF;

// The click acts at once, so the dialog is already closed when answerDialog checks it after the
// answer.
void press(QColorDialog& dialog, QDialogButtonBox::StandardButton which) {
  dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

// The dialog's "Add to Custom Colors" button.
QPushButton* addToCustomColors(QColorDialog& dialog) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    // Matches part of the caption, so a mnemonic's ampersand doesn't matter, but a translated
    // caption would give null.
    if (button->text().contains(QStringLiteral("Custom"))) return button;
  }
  return nullptr;
}

class ColorDialogTest : public ::testing::Test {
 protected:
  ColorDialogTest() { request_.customColors.fill(kUndefined); }

  QtBackend backend_;
  ColorDialogRequest request_;
};

TEST_F(ColorDialogTest, OpensOnTheRequestAndAnswersTheChoiceAndTheCustomColours) {
  request_.color = 0x00102030;            // 0x00BBGGRR
  request_.customColors[1] = 0x00FF0000;  // blue
  // Queued before runColorDialog, which blocks in the dialog's own event loop until this answer
  // closes it.
  answerDialog<QColorDialog>([](QColorDialog& dialog) {
    EXPECT_EQ(dialog.currentColor(), QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(QColorDialog::customColor(1), QColor(0, 0, 0xFF));
    EXPECT_EQ(QColorDialog::customColor(2), QColor(Qt::white));
    dialog.setCurrentColor(QColor(0x11, 0x22, 0x33));
    QPushButton* add = addToCustomColors(dialog);
    // A failure here leaves only the lambda; answerDialog then closes the dialog, so
    // runColorDialog still returns.
    ASSERT_NE(add, nullptr);
    add->click();
    press(dialog, QDialogButtonBox::Ok);
  });
  const std::optional<ColorDialogAnswer> answer = backend_.runColorDialog(request_);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->color, 0x00332211u);
  std::array<std::uint32_t, 16> expected;
  expected.fill(kUndefined);
  expected[0] = 0x00332211;  // the colour added goes to the first slot
  expected[1] = 0x00FF0000;
  EXPECT_EQ(answer->customColors, expected);
}

TEST_F(ColorDialogTest, EachOpeningShowsThatRequestsCustomColours) {
  answerDialog<QColorDialog>([](QColorDialog& dialog) {
    // QColorDialog's custom colours are static and outlive the dialog, so without a reset slot 3
    // would still hold this colour at the second opening.
    QColorDialog::setCustomColor(3, QColor(1, 2, 3));
    press(dialog, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(backend_.runColorDialog(request_));
  answerDialog<QColorDialog>([](QColorDialog& dialog) {
    EXPECT_EQ(QColorDialog::customColor(3), QColor(Qt::white));
    press(dialog, QDialogButtonBox::Ok);
  });
  const std::optional<ColorDialogAnswer> answer = backend_.runColorDialog(request_);
  ASSERT_TRUE(answer);
  // The slot was shown white, yet comes back as undefined and not as 0x00FFFFFF.
  EXPECT_EQ(answer->customColors[3], kUndefined);
}

TEST_F(ColorDialogTest, CancelReturnsNothing) {
  answerDialog<QColorDialog>([](QColorDialog& dialog) {
    // Changes the colour first, so that the empty answer shows a choice being dropped.
    dialog.setCurrentColor(Qt::red);
    press(dialog, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(backend_.runColorDialog(request_), std::nullopt);
}

}  // namespace
}  // namespace backends::qt::testing

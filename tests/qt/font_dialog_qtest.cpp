// The font dialog: it opens on the request's font, is filled in through its named widgets, and
// answers the choice with the flags of a changed colour and a changed script.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "backends/qt/font_families.h"
#include "backends/qt/qt_backend.h"
#include "tests/qt/dialog_answer.h"
#include "tests/qt/printers.h"

namespace backends::qt::testing {
namespace {

using platform::native::FontDialogAnswer;
using platform::native::FontDialogRequest;
using platform::native::LogFont;

const QString kDialogName = QStringLiteral("PruFontDialog");

template <typename W>
W& part(QDialog& dialog, const char* name) {
  W* found = dialog.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

QPushButton& button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  return *part<QDialogButtonBox>(dialog, "buttons").button(which);
}

void answerFontDialog(std::function<void(QDialog&)> answer) {
  answerDialog<QDialog>(std::move(answer), kDialogName);
}

// The font dialog's first opening: "MS Sans Serif", height -11, regular, default character set.
FontDialogRequest firstRequest() {
  FontDialogRequest request;
  request.font = LogFont{"MS Sans Serif", -11, 400, false, false, false, 1};
  request.color = 0x000000;
  return request;
}

class FontDialogTest : public ::testing::Test {
 protected:
  QtBackend backend_;
};

TEST_F(FontDialogTest, OpensOnTheRequestAndAnswersItUntouched) {
  ASSERT_EQ(backend_.screenPixelsPerInch(), 96);
  answerFontDialog([](QDialog& dialog) {
    EXPECT_EQ(part<QComboBox>(dialog, "face").currentText(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(part<QSpinBox>(dialog, "size").value(), 8);
    EXPECT_EQ(part<QComboBox>(dialog, "weight").currentText(), QStringLiteral("Regular"));
    EXPECT_FALSE(part<QCheckBox>(dialog, "italic").isChecked());
    EXPECT_FALSE(part<QCheckBox>(dialog, "underline").isChecked());
    EXPECT_FALSE(part<QCheckBox>(dialog, "strikeout").isChecked());
    EXPECT_EQ(part<QComboBox>(dialog, "color").currentText(), QStringLiteral("Black"));
    EXPECT_EQ(part<QComboBox>(dialog, "script").currentText(), QStringLiteral("Default"));
    button(dialog, QDialogButtonBox::Ok).click();
  });
  const std::optional<FontDialogAnswer> answer = backend_.runFontDialog(firstRequest());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->font, (LogFont{"MS Sans Serif", -11, 400, false, false, false, 1}));
  EXPECT_EQ(answer->color, 0u);
  EXPECT_FALSE(answer->colorChanged);
  EXPECT_FALSE(answer->scriptChanged);
}

TEST_F(FontDialogTest, AnswersTheFaceSizeWeightAndEffectsChosen) {
  answerFontDialog([](QDialog& dialog) {
    part<QComboBox>(dialog, "face").setEditText(QStringLiteral("DejaVu Sans"));
    part<QSpinBox>(dialog, "size").setValue(12);
    auto& weight = part<QComboBox>(dialog, "weight");
    weight.setCurrentIndex(weight.findText(QStringLiteral("Bold")));
    part<QCheckBox>(dialog, "italic").setChecked(true);
    part<QCheckBox>(dialog, "underline").setChecked(true);
    part<QCheckBox>(dialog, "strikeout").setChecked(true);
    button(dialog, QDialogButtonBox::Ok).click();
  });
  const std::optional<FontDialogAnswer> answer = backend_.runFontDialog(firstRequest());
  ASSERT_TRUE(answer);
  // 12 points at 96 pixels per inch are 16 pixels; the new face shows its Western script.
  EXPECT_EQ(answer->font, (LogFont{"DejaVu Sans", -16, 700, true, true, true, 0}));
  EXPECT_FALSE(answer->colorChanged);
  EXPECT_FALSE(answer->scriptChanged);
}

// Another face shows its own first script without counting as the user's choice of script;
// the same face written in another case is no other face; a script the user picks after the
// face is the one answered.
TEST_F(FontDialogTest, AnotherFaceShowsItsOwnScript) {
  struct Case {
    const char* face;
    const char* pickedScript;  // nullptr: the script is left alone
    int charset;
    bool scriptChanged;
  };
  const Case cases[] = {{"DejaVu Sans", nullptr, 0, false},
                        {"A face this system lacks", nullptr, 0, false},
                        {"ms sans SERIF", nullptr, 1, false},
                        {"DejaVu Sans", "Greek", 161, true}};
  for (const Case& c : cases) {
    answerFontDialog([&c](QDialog& dialog) {
      part<QComboBox>(dialog, "face").setEditText(QString::fromLatin1(c.face));
      if (c.pickedScript != nullptr) {
        auto& script = part<QComboBox>(dialog, "script");
        script.setCurrentIndex(script.findText(QString::fromLatin1(c.pickedScript)));
      }
      button(dialog, QDialogButtonBox::Ok).click();
    });
    const std::optional<FontDialogAnswer> answer = backend_.runFontDialog(firstRequest());
    ASSERT_TRUE(answer) << c.face;
    EXPECT_EQ(answer->font.charset, c.charset) << c.face;
    EXPECT_EQ(answer->scriptChanged, c.scriptChanged) << c.face;
  }
}

TEST_F(FontDialogTest, ChangingTheColourOrTheScriptIsFlagged) {
  answerFontDialog([](QDialog& dialog) {
    auto& color = part<QComboBox>(dialog, "color");
    color.setCurrentIndex(color.findText(QStringLiteral("Red")));
    auto& script = part<QComboBox>(dialog, "script");
    script.setCurrentIndex(script.findText(QStringLiteral("Cyrillic")));
    button(dialog, QDialogButtonBox::Ok).click();
  });
  const std::optional<FontDialogAnswer> answer = backend_.runFontDialog(firstRequest());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->color, 0x000000FFu);  // 0x00BBGGRR
  EXPECT_EQ(answer->font.charset, 204);
  EXPECT_TRUE(answer->colorChanged);
  EXPECT_TRUE(answer->scriptChanged);
}

TEST_F(FontDialogTest, AChangeBackToTheFirstChoiceStillCounts) {
  answerFontDialog([](QDialog& dialog) {
    auto& color = part<QComboBox>(dialog, "color");
    const int first = color.currentIndex();
    color.setCurrentIndex(first + 1);
    color.setCurrentIndex(first);
    button(dialog, QDialogButtonBox::Ok).click();
  });
  const std::optional<FontDialogAnswer> answer = backend_.runFontDialog(firstRequest());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->color, 0u);
  EXPECT_TRUE(answer->colorChanged);
  EXPECT_FALSE(answer->scriptChanged);
}

// Values without an entry of their own get one, so that an untouched dialog gives them back.
TEST_F(FontDialogTest, KeepsAColourWeightAndCharacterSetItDoesNotList) {
  FontDialogRequest request = firstRequest();
  request.color = 0x00123456;
  request.font.weight = 550;
  request.font.charset = 128;
  answerFontDialog([](QDialog& dialog) {
    EXPECT_EQ(part<QComboBox>(dialog, "color").currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(part<QComboBox>(dialog, "weight").currentText(), QStringLiteral("Weight 550"));
    EXPECT_EQ(part<QComboBox>(dialog, "script").currentText(), QStringLiteral("Character set 128"));
    button(dialog, QDialogButtonBox::Ok).click();
  });
  const std::optional<FontDialogAnswer> answer = backend_.runFontDialog(request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->color, 0x00123456u);
  EXPECT_EQ(answer->font.weight, 550);
  EXPECT_EQ(answer->font.charset, 128);
  EXPECT_FALSE(answer->colorChanged);
  EXPECT_FALSE(answer->scriptChanged);
}

QStringList itemsOf(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

// The styles a face has, not every weight there is; a face this system lacks has those of
// the face that shows it ("MS Sans Serif" is shown by DejaVu Sans Condensed). A weight
// chosen stays when another face has it, and goes to the nearest one when it does not.
TEST_F(FontDialogTest, OffersTheWeightsTheFaceHas) {
  answerFontDialog([](QDialog& dialog) {
    auto& face = part<QComboBox>(dialog, "face");
    auto& weight = part<QComboBox>(dialog, "weight");
    EXPECT_EQ(itemsOf(weight), (QStringList{"Regular", "Bold"}));
    // The sample shows the face that the memo would show.
    EXPECT_EQ(QFontInfo(part<QLabel>(dialog, "sample").font()).family(),
              QStringLiteral("DejaVu Sans Condensed"));
    face.setEditText(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(itemsOf(weight), (QStringList{"ExtraLight", "Regular", "Bold"}));
    weight.setCurrentIndex(weight.findText(QStringLiteral("Bold")));
    face.setEditText(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(itemsOf(weight), (QStringList{"Regular", "Bold"}));
    EXPECT_EQ(weight.currentText(), QStringLiteral("Bold"));
    face.setEditText(QStringLiteral("DejaVu Sans"));
    weight.setCurrentIndex(weight.findText(QStringLiteral("ExtraLight")));
    face.setEditText(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(weight.currentText(), QStringLiteral("Regular"));
    button(dialog, QDialogButtonBox::Ok).click();
  });
  const std::optional<FontDialogAnswer> answer = backend_.runFontDialog(firstRequest());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->font, (LogFont{"DejaVu Sans Mono", -11, 400, false, false, false, 0}));
}

// A family that two foundries make is in the font database twice, as "Fixed [Misc]" and
// "Fixed [Sony]": the dialog lists it once, as "Fixed", with the weights of both. CTest runs
// this with a font configuration that holds such a family (the X11 bitmap fonts).
TEST_F(FontDialogTest, ListsAFamilyOfTwoFoundriesOnceUnderItsName) {
  const QStringList families = QFontDatabase::families();
  QString twice;
  for (const QString& family : families) {
    if (plainFamily(family) != family && twice.isEmpty()) twice = plainFamily(family);
  }
  if (twice.isEmpty()) GTEST_SKIP() << "no family of two foundries in this font configuration";
  answerFontDialog([&](QDialog& dialog) {
    auto& face = part<QComboBox>(dialog, "face");
    const QStringList listed = itemsOf(face);
    EXPECT_EQ(listed.count(twice), 1);
    EXPECT_EQ(listed.filter(QStringLiteral(" [")), QStringList());
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
    face.setCurrentIndex(face.findText(twice));
    EXPECT_FALSE(itemsOf(part<QComboBox>(dialog, "weight")).isEmpty());
    button(dialog, QDialogButtonBox::Ok).click();
  });
  const std::optional<FontDialogAnswer> answer = backend_.runFontDialog(firstRequest());
  ASSERT_TRUE(answer);
  EXPECT_EQ(QString::fromStdString(answer->font.faceName), twice);
}

TEST_F(FontDialogTest, AnEmptyFaceCannotBeConfirmed) {
  answerFontDialog([](QDialog& dialog) {
    part<QComboBox>(dialog, "face").setEditText(QStringLiteral("  "));
    EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok).isEnabled());
    button(dialog, QDialogButtonBox::Cancel).click();
  });
  EXPECT_EQ(backend_.runFontDialog(firstRequest()), std::nullopt);
}

TEST_F(FontDialogTest, CancelReturnsNothing) {
  answerFontDialog([](QDialog& dialog) {
    part<QSpinBox>(dialog, "size").setValue(20);
    button(dialog, QDialogButtonBox::Cancel).click();
  });
  EXPECT_EQ(backend_.runFontDialog(firstRequest()), std::nullopt);
}

}  // namespace
}  // namespace backends::qt::testing

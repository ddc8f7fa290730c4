// The system's dialogs in the user's language: the program's application loads Qt's own
// translations for the locale that the environment names (LANG, LC_ALL), so the file dialog's
// buttons and the font dialog's labels are German under de_DE, French under fr_FR, English
// under C. PRU_EXPECTED_LANGUAGE names the language that the test's environment sets.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStringList>
#include <cstdlib>
#include <string>

#include "backends/qt/qt_backend.h"
#include "tests/qt/dialog_answer.h"

namespace backends::qt::testing {
namespace {

struct Language {
  const char* code;  // as PRU_EXPECTED_LANGUAGE names it
  QLocale::Language language;
  const char16_t* open;
  const char16_t* save;
  const char16_t* cancel;
  const char16_t* sizeLabel;
};

const Language kLanguages[] = {
    {"de", QLocale::German, u"&\u00D6ffnen", u"S&peichern", u"Abbrechen", u"Gr\u00F6\u00DFe:"},
    {"fr", QLocale::French, u"&Ouvrir", u"&Enregistrer", u"Annuler", u"Taille:"},
    {"en", QLocale::C, u"&Open", u"&Save", u"Cancel", u"Size:"},
};

const Language& expected() {
  const char* code = std::getenv("PRU_EXPECTED_LANGUAGE");
  for (const Language& language : kLanguages) {
    if (code != nullptr && std::string(code) == language.code) return language;
  }
  return kLanguages[2];
}

// The texts of the dialog's buttons, without the mnemonic marks a style may add.
QStringList buttonTexts(const QWidget& dialog) {
  QStringList texts;
  for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
    for (const QAbstractButton* button : box->buttons()) texts << button->text();
  }
  return texts;
}

// The program's own application (see the test program's main) has loaded the translations.
class DialogLanguage : public ::testing::Test {
 protected:
  QtBackend backend_;
};

TEST_F(DialogLanguage, TheFileDialogsButtonsAreInTheUsersLanguage) {
  const Language& language = expected();
  if (language.language != QLocale::C) {
    ASSERT_EQ(QLocale::system().language(), language.language)
        << "the locale " << language.code << " is not installed (scripts/install-deps test)";
  }
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    answerDialog<QFileDialog>([&](QFileDialog& dialog) {
      const QStringList texts = buttonTexts(dialog);
      EXPECT_TRUE(texts.contains(QString::fromUtf16(save ? language.save : language.open)))
          << texts.join(QLatin1Char('|')).toStdString();
      EXPECT_TRUE(texts.contains(QString::fromUtf16(language.cancel)))
          << texts.join(QLatin1Char('|')).toStdString();
      dialog.reject();
    });
    platform::native::FileDialogRequest request;
    request.save = save;
    EXPECT_EQ(backend_.runFileDialog(request), std::nullopt);
  }
}

TEST_F(DialogLanguage, TheFontDialogsLabelsAreInTheUsersLanguage) {
  const Language& language = expected();
  answerDialog<QDialog>(
      [&](QDialog& dialog) {
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        EXPECT_TRUE(labels.contains(QString::fromUtf16(language.sizeLabel)))
            << labels.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(buttonTexts(dialog).contains(QString::fromUtf16(language.cancel)));
        dialog.reject();
      },
      QStringLiteral("PruFontDialog"));
  EXPECT_EQ(backend_.runFontDialog({}), std::nullopt);
}

}  // namespace
}  // namespace backends::qt::testing

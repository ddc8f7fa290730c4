// Qt's own translations for the user's language: the texts of the system's dialogs (file,
// colour, font, message boxes) as Qt ships them, found in Qt's translations folder.
#pragma once

#include <QString>
#include <QTranslator>

#include "backends/qt/messages.h"

namespace backends::qt {

// Installed on the application while it lives; with no translation for the language (or
// none installed), the dialogs stay in English.
class SystemTranslations {
 public:
  SystemTranslations();
  ~SystemTranslations();
  SystemTranslations(const SystemTranslations&) = delete;
  SystemTranslations& operator=(const SystemTranslations&) = delete;

 private:
  QTranslator translator_;
  bool installed_ = false;
};

// Qt's translation of one of its own texts, without its mnemonic mark; the English text when
// Qt has none for the user's language.
QString qtText(const QtWord& word);

}  // namespace backends::qt

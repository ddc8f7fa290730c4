// Qt's own translations for the user's language, installed on the application.
#include "backends/qt/system_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace backends::qt {

SystemTranslations::SystemTranslations() {
  // qtbase_<language>.qm holds the texts of Qt's widgets and dialogs.
  if (translator_.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installed_ = QCoreApplication::installTranslator(&translator_);
  }
}

SystemTranslations::~SystemTranslations() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

QString qtText(const QtWord& word) {
  const QString source = QString::fromLatin1(word.qtSource);
  QString translated = QCoreApplication::translate(word.context, word.qtSource);
  if (translated == source) return QString::fromLatin1(word.english);
  return translated.remove(QLatin1Char('&'));
}

}  // namespace backends::qt

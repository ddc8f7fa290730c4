// Conversions between program text, file names and Qt text.
#include "backends/qt/text_conversion.h"

#include <QByteArray>
#include <QFile>

#include <pru/proptext/code_page.h>

namespace backends::qt {

QString toQString(std::string_view ansi) {
  const std::u16string unicode = pru::proptext::ansiToUnicode(ansi);
  // The explicit length carries text with embedded null characters over whole.
  return QString::fromUtf16(unicode.data(), static_cast<qsizetype>(unicode.size()));
}

std::string toAnsi(const QString& text) {
  // size() counts UTF-16 units, as the view does, so a character outside the basic plane counts as
  // two.
  return pru::proptext::unicodeToAnsi(std::u16string_view(
      reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

std::string toFileSystemName(const QString& name) {
  // The name bypasses the ANSI code page, so characters which that page lacks are not replaced.
  return QFile::encodeName(name).toStdString();
}

QString fromFileSystemName(std::string_view name) {
  return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace backends::qt

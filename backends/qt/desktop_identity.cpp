// Tells the desktop which program this is: the desktop entry it belongs to, and its icon.
#include "backends/qt/desktop_identity.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

namespace backends::qt {

void setDesktopIdentity(const QString& id, const QString& fallbackFolder) {
  QGuiApplication::setDesktopFileName(id);
  QIcon fallback;
  for (const QString& file : QDir(fallbackFolder).entryList({"*.png"}, QDir::Files)) {
    fallback.addFile(fallbackFolder + '/' + file);
  }
  QGuiApplication::setWindowIcon(QIcon::fromTheme(id, fallback));
}

}  // namespace backends::qt

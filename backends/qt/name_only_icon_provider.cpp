// The icons and type names a file dialog lists, taken from names and file kinds alone.
#include "backends/qt/name_only_icon_provider.h"

#include <QFileInfo>
#include <QMimeType>

namespace backends::qt {

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  if (info.isDir()) return icon(Folder);
  if (info.isFile()) {
    const QMimeType mimeType = mimeTypes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    QIcon themed = QIcon::fromTheme(mimeType.iconName());
    if (themed.isNull()) themed = QIcon::fromTheme(mimeType.genericIconName());
    if (!themed.isNull()) return themed;
  }
  return icon(File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  // Drives, folders, links and special files are told apart by stat() alone.
  if (!info.isFile() || info.isRoot()) return QFileIconProvider::type(info);
  const QMimeType mimeType = mimeTypes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
}

}  // namespace backends::qt

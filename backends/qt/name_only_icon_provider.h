// The icons and type names a file dialog lists, taken from names and file kinds alone.
#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace backends::qt {

// Qt's own provider finds a file's type by reading its first bytes, on the GUI thread; a file
// that blocks when read (/proc/kmsg, a file on a hung network share) would then freeze the
// program for good. This one never opens a file: a file's type and icon come from its name,
// folders and drives show the standard icons, and anything else is what stat() says it is.
class NameOnlyIconProvider : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;

 private:
  QMimeDatabase mimeTypes_;
};

}  // namespace backends::qt

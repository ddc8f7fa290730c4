// The open and save dialogs: Qt's own dialog, the same on every desktop.
#include "backends/qt/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include "backends/qt/file_dialog_threads.h"
#include "backends/qt/focus_return.h"
#include "backends/qt/name_only_icon_provider.h"
#include "backends/qt/text_conversion.h"

namespace backends::qt {
namespace {

// A filter in the program's form, "Text files|*.txt;*.text|All files|*.*", as Qt's name
// filters, "Text files (*.txt *.text)".
QStringList nameFilters(std::string_view filter) {
  const QStringList parts = toQString(filter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = pattern.trimmed();
    filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
  }
  return filters;
}

}  // namespace

std::optional<std::string> runFileDialog(const platform::native::FileDialogRequest& request) {
  requireRoomForFileDialog();
  FocusReturn focusReturn;
  // Declared first, so that it outlives the dialog that uses it.
  NameOnlyIconProvider iconProvider;
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Listing a folder reads no file in it, so that no file can block the program.
  dialog.setIconProvider(&iconProvider);
  // Replacing an existing file asks nothing; neither the file nor its folder has to exist.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setSizeGripEnabled(request.enableSizing);
  if (!request.title.empty()) dialog.setWindowTitle(toQString(request.title));
  if (!request.initialDir.empty()) dialog.setDirectory(fromFileSystemName(request.initialDir));
  dialog.setDefaultSuffix(toQString(request.defaultExt));
  if (!request.filter.empty()) {
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
      dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
  }
  if (!request.fileName.empty()) dialog.selectFile(fromFileSystemName(request.fileName));

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  std::string name = toFileSystemName(files.front());
  // The name and its terminating null must fit the buffer, or the dialog counts as cancelled.
  if (static_cast<long long>(name.size()) >= request.bufferSize) return std::nullopt;
  return name;
}

}  // namespace backends::qt

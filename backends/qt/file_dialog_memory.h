// What Qt's file dialogs remember between their openings (the folders visited, the view),
// kept in the program for the run: it keeps no settings and writes no file but those that the
// user names.
#pragma once

#include <QSettings>
#include <memory>

namespace backends::qt {

// While one lives, the dialogs' memory stays in the process: Qt's settings of the user have
// a place where no file can be read or written (Qt would otherwise keep them in
// QtProject.conf of the user's configuration folder), and this holds them open, so that what
// one dialog leaves the next one finds. Create it before the first dialog.
class FileDialogMemory {
 public:
  FileDialogMemory();
  ~FileDialogMemory();
  FileDialogMemory(const FileDialogMemory&) = delete;
  FileDialogMemory& operator=(const FileDialogMemory&) = delete;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace backends::qt

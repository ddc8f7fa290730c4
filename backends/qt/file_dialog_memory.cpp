// What Qt's file dialogs remember, kept in the program for the run.
#include "backends/qt/file_dialog_memory.h"

#include <QString>

namespace backends::qt {
namespace {

// Where the user's settings of Qt would be kept: under a file, which is no folder, so that
// nothing is ever read from there or written there, whoever runs the program.
const char* const kNowhere = "/dev/null";
// The settings that Qt's dialogs use.
const char* const kDialogsOrganization = "QtProject";

}  // namespace

FileDialogMemory::FileDialogMemory() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kNowhere));
  // Settings that cannot be written keep their changes in the process for as long as one
  // object holds them.
  settings_ =
      std::make_unique<QSettings>(QSettings::UserScope, QString::fromLatin1(kDialogsOrganization));
}

FileDialogMemory::~FileDialogMemory() = default;

}  // namespace backends::qt

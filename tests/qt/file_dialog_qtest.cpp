// The open and save dialogs, answered as a user would: the name typed, a button pressed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "backends/qt/qt_backend.h"
#include "tests/qt/dialog_answer.h"

namespace backends::qt::testing {
namespace {

using platform::native::FileDialogRequest;

QLineEdit& nameEdit(QFileDialog& dialog) {
  return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void press(QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
  dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which)->click();
}

// Types the name and confirms it.
void confirm(QFileDialog& dialog, const QString& name) {
  nameEdit(dialog).setText(name);
  press(dialog, dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                               : QDialogButtonBox::Open);
}

// The type the dialog lists for the file, once its folder has been read; empty if it never
// was within a few seconds.
QString listedType(QFileDialog& dialog, const QString& path) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (model == nullptr) return QString();
  QString type;
  const bool listed =
      QTest::qWaitFor([&] { return !(type = model->type(model->index(path))).isEmpty(); }, 5000);
  return listed ? type : QString();
}

class FileDialogTest : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return folder_.filePath(name).toStdString(); }

  QtBackend backend_;
  QTemporaryDir folder_;
};

TEST_F(FileDialogTest, SaveReturnsTheTypedNameWithoutAddingAnExtension) {
  FileDialogRequest request;
  request.save = true;
  answerDialog<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save As"));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("All Files (*)")});
    confirm(dialog, QString::fromStdString(path("memo")));
  });
  EXPECT_EQ(backend_.runFileDialog(request), path("memo"));
}

TEST_F(FileDialogTest, SaveOverAnExistingFileAsksNothing) {
  QFile existing(QString::fromStdString(path("memo.txt")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  FileDialogRequest request;
  request.save = true;
  // A question about replacing the file would stop the answer: say no to it, and fail.
  QTimer::singleShot(500, [] {
    if (QMessageBox* question = findDialog<QMessageBox>()) {
      ADD_FAILURE() << "asked: " << question->text().toStdString();
      question->reject();
    }
  });
  answerDialog<QFileDialog>(
      [&](QFileDialog& dialog) { confirm(dialog, QString::fromStdString(path("memo.txt"))); });
  EXPECT_EQ(backend_.runFileDialog(request), path("memo.txt"));
}

TEST_F(FileDialogTest, OpenAcceptsAFileThatDoesNotExist) {
  FileDialogRequest request;
  answerDialog<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open"));
    confirm(dialog, QString::fromStdString(path("missing/none.txt")));
  });
  EXPECT_EQ(backend_.runFileDialog(request), path("missing/none.txt"));
}

TEST_F(FileDialogTest, OpensOnTheRememberedNameInItsFolder) {
  FileDialogRequest request;
  request.fileName = path("form.txt");
  answerDialog<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(nameEdit(dialog).text(), QStringLiteral("form.txt"));
    EXPECT_EQ(dialog.directory().absolutePath(), folder_.path());
    press(dialog, QDialogButtonBox::Open);
  });
  EXPECT_EQ(backend_.runFileDialog(request), path("form.txt"));
}

TEST_F(FileDialogTest, TheRequestsTitleFolderAndFiltersAreUsed) {
  FileDialogRequest request;
  request.title = "Abrir propiedades";
  request.initialDir = folder_.path().toStdString();
  request.filter = "Propiedades|*.prop;*.txt|Todos|*.*";
  request.filterIndex = 2;
  answerDialog<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Abrir propiedades"));
    EXPECT_EQ(dialog.directory().absolutePath(), folder_.path());
    EXPECT_EQ(dialog.nameFilters(), (QStringList{QStringLiteral("Propiedades (*.prop *.txt)"),
                                                 QStringLiteral("Todos (*.*)")}));
    EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Todos (*.*)"));
    press(dialog, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(backend_.runFileDialog(request), std::nullopt);
}

// What a dialog remembers between its openings, such as the view that the user chose, the
// next one finds: the program keeps it for the run (and writes it nowhere).
TEST_F(FileDialogTest, TheNextDialogHasTheViewThatTheUserChoseInTheLast) {
  FileDialogRequest request;
  for (const QFileDialog::ViewMode view : {QFileDialog::Detail, QFileDialog::List}) {
    answerDialog<QFileDialog>([&](QFileDialog& dialog) {
      dialog.setViewMode(view);
      press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(backend_.runFileDialog(request), std::nullopt);
    answerDialog<QFileDialog>([&](QFileDialog& dialog) {
      EXPECT_EQ(dialog.viewMode(), view);
      press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(backend_.runFileDialog(request), std::nullopt);
  }
}

TEST_F(FileDialogTest, CancelReturnsNothing) {
  FileDialogRequest request;
  request.fileName = path("form.txt");
  answerDialog<QFileDialog>([](QFileDialog& dialog) { press(dialog, QDialogButtonBox::Cancel); });
  EXPECT_EQ(backend_.runFileDialog(request), std::nullopt);
}

TEST_F(FileDialogTest, ANameLongerThanTheBufferCountsAsCancel) {
  FileDialogRequest request;
  const std::string fits = path("a");
  request.bufferSize = static_cast<int>(fits.size()) + 1;  // the name and its null
  answerDialog<QFileDialog>(
      [&](QFileDialog& dialog) { confirm(dialog, QString::fromStdString(fits)); });
  EXPECT_EQ(backend_.runFileDialog(request), fits);
  answerDialog<QFileDialog>(
      [&](QFileDialog& dialog) { confirm(dialog, QString::fromStdString(path("ab"))); });
  EXPECT_EQ(backend_.runFileDialog(request), std::nullopt);
}

// The name goes to the file system as its own bytes, so that the file the user chose is the
// file that is opened; the remembered name comes back the same way.
TEST_F(FileDialogTest, NamesAreTheFileSystemsBytes) {
  FileDialogRequest request;
  request.save = true;
  const std::string name = path("grabaci\xC3\xB3n");
  answerDialog<QFileDialog>([&](QFileDialog& dialog) {
    confirm(dialog, folder_.filePath(QString::fromUtf16(u"grabaci\u00F3n")));
  });
  EXPECT_EQ(backend_.runFileDialog(request), name);
  request.fileName = name;
  answerDialog<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(nameEdit(dialog).text(), QString::fromUtf16(u"grabaci\u00F3n"));
    press(dialog, QDialogButtonBox::Save);
  });
  EXPECT_EQ(backend_.runFileDialog(request), name);
}

// A file's type is told by its name: the dialog reads no file it lists, since some never
// answer a read (/proc/kmsg) and would freeze the program.
TEST_F(FileDialogTest, ListedTypesComeFromNamesNotContents) {
  QFile png(QString::fromStdString(path("picture")));
  ASSERT_TRUE(png.open(QIODevice::WriteOnly));
  png.write("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  png.close();
  // Opening a pipe that no one writes to blocks until someone does.
  const std::string pipe = path("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const QMimeDatabase mimeTypes;
  FileDialogRequest request;
  request.fileName = path("memo.txt");
  answerDialog<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(listedType(dialog, png.fileName()).toStdString(),
              mimeTypes.mimeTypeForName(QStringLiteral("application/octet-stream"))
                  .comment()
                  .toStdString());
    EXPECT_FALSE(listedType(dialog, QString::fromStdString(pipe)).isEmpty());
    press(dialog, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(backend_.runFileDialog(request), std::nullopt);
}

// The folder whose files block when read: the dialog lists it and closes. A regression hangs
// here until the test's time-out.
TEST_F(FileDialogTest, ListingProcFinishes) {
  FileDialogRequest request;
  request.save = true;
  request.fileName = "/proc/memo.txt";
  answerDialog<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.directory().absolutePath(), QStringLiteral("/proc"));
    EXPECT_FALSE(listedType(dialog, QStringLiteral("/proc/version")).isEmpty());
    press(dialog, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(backend_.runFileDialog(request), std::nullopt);
}

}  // namespace
}  // namespace backends::qt::testing

// Too few file descriptors on real widgets, in processes of their own whose limit of open
// files is lowered as `ulimit -n` lowers it: every dialog opens or fails with "Too many open
// files" and never ends the program, and a save shows that failure in the message box and goes
// on; with no room even for the message box, the message goes to the standard error.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "backends/qt/button_peer.h"
#include "backends/qt/qt_backend.h"
#include "comp/pru.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/exception.h"

namespace backends::qt::testing {
namespace {

// From now on the process can open that many more descriptors: the limit is set just past
// the numbers of that many unused ones. Only the soft limit, so that it can be raised again.
void leaveFreeDescriptors(int free) {
  std::set<long> open;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    open.insert(std::stol(entry.path().filename().string()));
  }
  rlim_t limit = 0;
  for (int unused = 0; unused < free || open.count(static_cast<long>(limit)) != 0; ++limit) {
    if (open.count(static_cast<long>(limit)) == 0) ++unused;
  }
  rlimit bounds{};
  getrlimit(RLIMIT_NOFILE, &bounds);
  bounds.rlim_cur = limit;
  setrlimit(RLIMIT_NOFILE, &bounds);
}

void closeTheModalWidgetSoon() {
  QTimer::singleShot(300, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
}

enum class Dialog { File, Color, Font };

// Opens the dialog with that many descriptors free and closes it once it shows: exits 0 when
// it opened and closed or failed with "Too many open files", 2 when it failed otherwise, 3
// when it failed although the descriptors were plenty; ends by the alarm when it hangs.
[[noreturn]] void openADialogWithFree(Dialog dialog, int free) {
  constexpr unsigned kSecondsAtMost = 20;
  constexpr int kPlenty = 1000;
  alarm(kSecondsAtMost);
  QtBackend backend;
  leaveFreeDescriptors(free);
  closeTheModalWidgetSoon();
  int code = 0;
  try {
    switch (dialog) {
      case Dialog::File:
        backend.runFileDialog(platform::native::FileDialogRequest{});
        break;
      case Dialog::Color:
        backend.runColorDialog(platform::native::ColorDialogRequest{});
        break;
      case Dialog::Font:
        backend.runFontDialog(platform::native::FontDialogRequest{});
        break;
    }
  } catch (const platform::Exception& failure) {
    code = failure.message() != "Too many open files" ? 2 : free >= kPlenty ? 3 : 0;
  }
  std::_Exit(code);
}

TEST(QtDescriptorLimit, EveryDialogOpensOrFailsWithTooManyOpenFiles) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Dialog dialog : {Dialog::File, Dialog::Color, Dialog::Font}) {
    for (const int free : {0, 1, 2, 4, 6, 8, 11, 16, 1000}) {
      SCOPED_TRACE(static_cast<int>(dialog));
      SCOPED_TRACE(free);
      EXPECT_EXIT(openADialogWithFree(dialog, free), ::testing::ExitedWithCode(0), "");
    }
  }
}

// With no room for any window, the message goes to the standard error as one line, and
// nothing waits for a box that cannot show.
[[noreturn]] void showAnErrorWithNoDescriptorFree() {
  constexpr unsigned kSecondsAtMost = 20;
  alarm(kSecondsAtMost);
  QtBackend backend;
  leaveFreeDescriptors(0);
  backend.showErrorBox("pru", "Too many open files.");
  std::_Exit(0);
}

TEST(QtDescriptorLimit, WithNoRoomForAWindowAMessageGoesToTheStandardError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(showAnErrorWithNoDescriptorFree(), ::testing::ExitedWithCode(0),
              "pru: Too many open files\\.\n");
}

// The program's window with room for a message box but not for the save dialog: Save shows
// "Too many open files." in the message box; with the limit raised again, it opens the dialog.
[[noreturn]] void saveWithTooFewDescriptorsThenAgain() {
  constexpr unsigned kSecondsAtMost = 20;
  alarm(kSecondsAtMost);
  int code = 1;
  {
    QtBackend backend;
    platform::TApplication application(backend);
    const std::unique_ptr<TPru> window = createPru();
    window->SetVisible(true);
    QPushButton& save = *dynamic_cast<QtButtonPeer&>(*window->Button1->buttonPeer()).button();
    rlimit original{};
    getrlimit(RLIMIT_NOFILE, &original);
    leaveFreeDescriptors(5);
    QTimer::singleShot(300, [&code] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box != nullptr && box->text() == QStringLiteral("Too many open files.")) code = 2;
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    save.click();
    setrlimit(RLIMIT_NOFILE, &original);
    QTimer::singleShot(300, [&code] {
      if (qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) && code == 2) code = 0;
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    save.click();
  }
  std::fflush(stderr);
  std::_Exit(code);
}

TEST(QtDescriptorLimit, ASaveWithTooFewDescriptorsSaysSoAndTheProgramGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(saveWithTooFewDescriptorsThenAgain(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace backends::qt::testing

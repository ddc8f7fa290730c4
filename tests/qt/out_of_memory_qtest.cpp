// Running out of memory on real widgets, in processes of their own whose address space is
// limited as `ulimit -v` limits it: a save fails with "Out of memory" and the window still
// closes, and a file dialog that cannot start the threads it needs fails the same way instead
// of waiting for them for good.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "backends/qt/qt_backend.h"
#include "comp/pru.h"
#include "funciones/funciones.h"
#include "platform/application.h"
#include "platform/exception.h"

namespace backends::qt::testing {
namespace {

// The address space that the process holds now, in bytes.
rlim_t addressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

// From now on the process may take this many more bytes of address space.
void limitAddressSpace(rlim_t more) {
  const rlim_t limit = addressSpaceInUse() + more;
  const rlimit bounds{limit, limit};
  setrlimit(RLIMIT_AS, &bounds);
}

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A memo of about 4 MB, laid out, then a limit that leaves no room for another copy of its
// text: the save fails, and the window closes all the same.
[[noreturn]] void saveOutOfMemoryThenClose() {
  int code = 0;
  {
    QtBackend backend;
    platform::TApplication application(backend);
    std::unique_ptr<TPru> window = createPru();
    window->SetVisible(true);
    std::string text;
    for (int i = 0; i < 80000; ++i) text += "Una linea de texto para llenar el memo de prueba\r\n";
    window->Memo1->SetText(std::move(text));
    settle();
    window->Memo1->laidOutLines();
    limitAddressSpace(rlim_t{4} << 20);
    try {
      funciones::ComponenteATexto(*window->Memo1);
      std::fputs("the save did not run out of memory\n", stderr);
      code = 1;
    } catch (const platform::EOutOfMemory&) {
    }
    window.reset();
  }
  std::fflush(stderr);
  std::_Exit(code);
}

TEST(QtOutOfMemory, AfterASaveRanOutOfMemoryTheWindowCloses) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(saveOutOfMemoryThenClose(), ::testing::ExitedWithCode(0), "");
}

// Opens the open dialog with that much room left in the address space and cancels it once it
// shows: exits 0 when the dialog opened and closed or failed with "Out of memory", and ends by
// the alarm when it hangs.
[[noreturn]] void openAFileDialogWithRoomFor(rlim_t mebibytes) {
  constexpr unsigned kSecondsAtMost = 20;
  alarm(kSecondsAtMost);
  QtBackend backend;
  limitAddressSpace(mebibytes << 20);
  QTimer::singleShot(500, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
  });
  int code = 0;
  try {
    if (backend.runFileDialog(platform::native::FileDialogRequest{})) code = 1;
  } catch (const platform::EOutOfMemory&) {
  }
  std::_Exit(code);
}

TEST(QtOutOfMemory, AFileDialogOpensOrFailsAndNeverHangs) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const rlim_t mebibytes : {4, 16, 64, 256, 1024, 4096}) {
    SCOPED_TRACE(mebibytes);
    EXPECT_EXIT(openAFileDialogWithRoomFor(mebibytes), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace backends::qt::testing

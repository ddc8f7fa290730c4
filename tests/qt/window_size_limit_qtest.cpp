// A window file that asks for a window of 16777215 pixels, and a memo of that width in it: the
// window takes the size of the desktop, and the program stays small, in a process of its own
// whose peak resident size is measured.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "backends/qt/qt_backend.h"
#include "backends/qt/window_peer.h"
#include "comp/pru.h"
#include "funciones/funciones.h"
#include "platform/application.h"
#include "tests/platform/temp_folder.h"

namespace backends::qt::testing {
namespace {

constexpr long kMostResidentKilobytes = 300 * 1024;
// A process that runs away stops here rather than taking the machine's memory.
constexpr rlim_t kMostAddressSpace = rlim_t{3} << 30;

long peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void paint(QWidget& window) {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  static_cast<void>(window.grab());
}

// Reads the 40-byte window file and then a memo file that makes the memo as wide, shows
// both, and exits 0 when the window fills the desktop and the process stayed small.
[[noreturn]] void readHugeWindowAndExit() {
  const rlimit limit{kMostAddressSpace, kMostAddressSpace};
  setrlimit(RLIMIT_AS, &limit);
  testing_support::TempFolder folder;
  testing_support::writeBytes(folder / "window.txt",
                              "object Pru: TPru\r\n  Width = 16777215\r\nend");
  testing_support::writeBytes(folder / "memo.txt",
                              "object Memo1: TMemo\r\n  Width = 16777215\r\nend");
  int code = 0;
  {
    QtBackend backend;
    platform::TApplication application(backend);
    const std::unique_ptr<TPru> window = createPru();
    window->SetVisible(true);
    QWidget& widget = *dynamic_cast<QtWindowPeer&>(*window->windowPeer()).widget();
    paint(widget);
    funciones::LeerComponente(*window, folder / "window.txt");
    paint(widget);
    funciones::LeerComponente(*window->Memo1, folder / "memo.txt");
    paint(widget);
    const platform::native::FrameExtents frame = window->windowPeer()->frameExtents();
    const int desktop = QGuiApplication::primaryScreen()->virtualSize().width();
    if (window->Width() != desktop + frame.left + frame.right) {
      std::fprintf(stderr, "the window is %d pixels wide on a desktop of %d\n", window->Width(),
                   desktop);
      code = 1;
    }
  }
  const long peak = peakResidentKilobytes();
  if (peak >= kMostResidentKilobytes) {
    std::fprintf(stderr, "the process took %ld KB\n", peak);
    code = 2;
  }
  std::fflush(stderr);
  std::_Exit(code);
}

TEST(WindowSizeLimit, AWindowFileForAHugeWindowTakesTheDesktopAndLittleMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(readHugeWindowAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace backends::qt::testing

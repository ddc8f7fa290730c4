// A window file of tens of thousands of sibling blocks of buttons, all in one place on the
// window: read onto real widgets and painted, in a process of its own, the window holds and
// shows every one of them, and the program is not ended by the depth of the toolkit's painting.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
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

// The buttons that the window has before a file adds any.
constexpr int kOwnButtons = 6;

// A window file with `count` blocks of new buttons side by side, each over the last.
std::string siblingBlocks(int count) {
  std::string text = "object Pru: TPru\r\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i + 7);
    text += "  object Button" + n + ": TButton\r\n    Left = 8\r\n    Top = 190\r\n" +
            "    Caption = 'Boton " + n + "'\r\n  end\r\n";
  }
  return text + "end\r\n";
}

// The buttons of the window that would show, and whether the last one read stands where its
// block puts it.
int shownButtons(const QWidget& window, const std::string& lastCaption, bool& lastInPlace) {
  int shown = 0;
  lastInPlace = false;
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(&window)) continue;
    ++shown;
    if (button->text() == QString::fromStdString(lastCaption)) {
      lastInPlace = button->mapTo(&window, QPoint(0, 0)) == QPoint(8, 190);
    }
  }
  return shown;
}

// Reads the file onto the shown window, lets it paint, and exits 0 when it shows every button.
[[noreturn]] void readSiblingBlocksAndExit(int count) {
  testing_support::TempFolder folder;
  testing_support::writeBytes(folder / "window.txt", siblingBlocks(count));
  int code = 0;
  {
    QtBackend backend;
    platform::TApplication application(backend);
    const std::unique_ptr<TPru> window = createPru();
    window->SetVisible(true);
    funciones::LeerComponente(*window, folder / "window.txt");
    QWidget& widget = *dynamic_cast<QtWindowPeer&>(*window->windowPeer()).widget();
    // The window's events lay out, polish and paint the new controls.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    bool lastInPlace = false;
    const int shown = shownButtons(widget, "Boton " + std::to_string(count + 6), lastInPlace);
    if (shown != count + kOwnButtons || !lastInPlace) {
      std::fprintf(stderr, "%d buttons show, the last one %s\n", shown,
                   lastInPlace ? "in place" : "elsewhere or not at all");
      code = 1;
    }
  }
  std::fflush(stderr);
  std::_Exit(code);
}

TEST(SiblingBlocks, TensOfThousandsOfSiblingButtonsReadAndShow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int count : {40000, 100000}) {
    SCOPED_TRACE(count);
    EXPECT_EXIT(readSiblingBlocksAndExit(count), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace backends::qt::testing

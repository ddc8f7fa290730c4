// INT_MIN, INT_MAX, -1 and 0 in every font and bounds property of the memo and the window on
// real widgets: each reading is taken without a warning from Qt, the window keeps to the
// coordinates and the desktop that the system has and tells the live object so, and what is
// saved reads back to the same file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "backends/qt/fonts.h"
#include "backends/qt/qt_backend.h"
#include "backends/qt/window_peer.h"
#include "comp/pru.h"
#include "platform/application.h"
#include "tests/qt/printers.h"
#include "tests/support/integer_extremes.h"

namespace backends::qt::testing {
namespace {

using platform::native::Bounds;
using platform::native::FrameExtents;
using testing_support::ExtremeCase;
using testing_support::ownLines;
using testing_support::ownValue;

// Collects what Qt warns of while it lives.
class QtWarnings {
 public:
  QtWarnings() : previous_(qInstallMessageHandler(&QtWarnings::collect)) { collected() = {}; }
  ~QtWarnings() { qInstallMessageHandler(previous_); }
  QtWarnings(const QtWarnings&) = delete;
  QtWarnings& operator=(const QtWarnings&) = delete;

  static QStringList& collected() {
    static QStringList warnings;
    return warnings;
  }

 private:
  static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) collected().append(message);
  }

  QtMessageHandler previous_;
};

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class QtIntegerExtremes : public ::testing::TestWithParam<ExtremeCase> {
 protected:
  QtIntegerExtremes() : window_(createPru()) {
    window_->SetVisible(true);
    settle();
  }

  QtWindowPeer& windowPeer() const { return dynamic_cast<QtWindowPeer&>(*window_->windowPeer()); }

  QtBackend backend_;
  platform::TApplication application_{backend_};
  std::unique_ptr<TPru> window_;
};

TEST_P(QtIntegerExtremes, AreTakenWithinTheSystemsLimitsAndReadBack) {
  const ExtremeCase& c = GetParam();
  platform::TComponent& target =
      c.window ? static_cast<platform::TComponent&>(*window_) : *window_->Memo1;
  const QtWarnings warnings;
  funciones::TextoAComponente(target, "object Target: TTarget\r\n  " + std::string(c.property) +
                                          " = " + std::to_string(c.value) + "\r\nend\r\n");
  settle();
  const std::string saved = funciones::ComponenteATexto(target);
  EXPECT_EQ(QtWarnings::collected(), QStringList());

  if (const auto kept = testing_support::keptByTheLiveObject(c)) {
    EXPECT_EQ(ownValue(saved, kept->name), kept->value);
  }
  if (c.window) {
    // The live window holds the bounds that its peer has, and those are within the limits.
    const Bounds peer = windowPeer().bounds();
    EXPECT_EQ(ownValue(saved, "Left"), std::to_string(peer.left));
    EXPECT_EQ(ownValue(saved, "Top"), std::to_string(peer.top));
    EXPECT_EQ(ownValue(saved, "Width"), std::to_string(peer.width));
    EXPECT_EQ(ownValue(saved, "Height"), std::to_string(peer.height));
    EXPECT_GE(peer.left, -32768);
    EXPECT_LE(peer.left, 32767);
    EXPECT_GE(peer.top, -32768);
    EXPECT_LE(peer.top, 32767);
    const FrameExtents frame = windowPeer().frameExtents();
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    EXPECT_LE(peer.width, desktop.width() + frame.left + frame.right);
    EXPECT_LE(peer.height, desktop.height() + frame.top + frame.bottom);
    // Larger than the desktop, the window fills it.
    const std::string property = c.property;
    if (c.value == INT_MAX && (property == "Width" || property == "ClientWidth")) {
      EXPECT_EQ(peer.width, desktop.width() + frame.left + frame.right);
    }
    if (c.value == INT_MAX && (property == "Height" || property == "ClientHeight")) {
      EXPECT_EQ(peer.height, desktop.height() + frame.top + frame.bottom);
    }
  }

  funciones::TextoAComponente(target, "object Target: TTarget\r\n" + ownLines(saved) + "end\r\n");
  settle();
  EXPECT_EQ(ownLines(funciones::ComponenteATexto(target)), ownLines(saved));
}

INSTANTIATE_TEST_SUITE_P(FontAndBounds, QtIntegerExtremes,
                         ::testing::ValuesIn(testing_support::extremeCases()),
                         [](const auto& info) { return extremeCaseName(info.param); });

// A font height of either sign is Qt's pixel size; INT_MIN's, which passes int, is the largest.
TEST(QtFontOfAHeight, HasThePixelSizeOfItsMagnitude) {
  const struct {
    int height;
    int pixelSize;
  } cases[] = {{-11, 11}, {13, 13}, {INT_MIN, INT_MAX}, {INT_MIN + 1, INT_MAX}, {INT_MAX, INT_MAX}};
  for (const auto& c : cases) {
    platform::native::FontSpec font;
    font.name = "DejaVu Sans";
    font.height = c.height;
    EXPECT_EQ(toQFont(font).pixelSize(), c.pixelSize) << c.height;
  }
}

}  // namespace
}  // namespace backends::qt::testing

// The backend's measures, names and message loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <string>

#include "backends/qt/qt_backend.h"

namespace backends::qt::testing {
namespace {

using platform::native::FontSpec;

class BackendTest : public ::testing::Test {
 protected:
  QtBackend backend_;
};

TEST_F(BackendTest, LowerCaseIsWindows1252s) {
  EXPECT_EQ(backend_.lowerCase("AZaz09 \xC0\xD6\xD7\xD8\xDE\xDF\x8A\x8C\x8E\x9F\xFF"),
            "azaz09 \xE0\xF6\xD7\xF8\xFE\xDF\x9A\x9C\x9E\xFF\xFF");
}

TEST_F(BackendTest, OemToAnsiChangesNothing) {
  EXPECT_EQ(backend_.oemToAnsi("C:\\PRU\x80\xFF.EXE"), "C:\\PRU\x80\xFF.EXE");
}

TEST_F(BackendTest, ExecutablePathIsTheRunningProgramsFullPath) {
  const std::string path = backend_.executablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "pru_qt_tests");
}

TEST_F(BackendTest, ScreenAndShowRequest) {
  EXPECT_EQ(backend_.screenPixelsPerInch(), 96);  // the offscreen screen
  EXPECT_EQ(backend_.showRequest(), 1);
}

// The height of "0" is measured as a line of text, the font's cell (ascent plus descent), not
// the glyph's outline, which is 8 pixels high at 11: so the window's font, whose face this
// system lacks and replaces by DejaVu Sans, measures 13 at 96 pixels per inch.
TEST_F(BackendTest, TextHeightIsTheCellHeightOfALineOfText) {
  EXPECT_EQ(backend_.textHeight(FontSpec{"DejaVu Sans", -11}), 13);
  EXPECT_EQ(backend_.textHeight(FontSpec{"MS Sans Serif", -11}), 13);
  EXPECT_EQ(backend_.textHeight(FontSpec{"DejaVu Sans", -22}), 25);
  // A positive height is taken as the pixel size too.
  EXPECT_EQ(backend_.textHeight(FontSpec{"DejaVu Sans", 22}), 25);
}

TEST_F(BackendTest, TheApplicationTitleNamesTheApplication) {
  const QString before = QApplication::applicationName();
  backend_.setApplicationTitle("Dem\xF3");
  EXPECT_EQ(QApplication::applicationName(), QString::fromUtf16(u"Dem\u00F3"));
  EXPECT_EQ(QApplication::applicationDisplayName(), QString::fromUtf16(u"Dem\u00F3"));
  QApplication::setApplicationName(before);
  QApplication::setApplicationDisplayName(QString());
}

TEST_F(BackendTest, TheMessageLoopRunsUntilQuitAndReturnsItsCode) {
  QTimer::singleShot(0, [this] { backend_.quit(3); });
  EXPECT_EQ(backend_.runMessageLoop(), 3);
}

// As a posted quit message would, a quit that comes before the loop ends it at once.
TEST_F(BackendTest, AQuitBeforeTheLoopEndsItAtOnce) {
  backend_.quit(5);
  EXPECT_EQ(backend_.runMessageLoop(), 5);
  QTimer::singleShot(0, [this] { backend_.quit(0); });
  EXPECT_EQ(backend_.runMessageLoop(), 0);
}

TEST_F(BackendTest, AnUnknownSystemColourIsBlack) {
  EXPECT_EQ(backend_.systemColor(31), 0u);
  EXPECT_EQ(backend_.systemColor(-1), 0u);
  EXPECT_EQ(backend_.systemColor(5), 0x00FFFFFFu);  // the window colour of Qt's default palette
}

}  // namespace
}  // namespace backends::qt::testing

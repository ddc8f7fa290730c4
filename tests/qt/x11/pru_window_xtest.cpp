// The desktop program on a real X server without a window manager: started as a user starts
// it, it shows its window at its designed place, titled with its caption, with the memo's
// three lines and the six buttons' captions where they belong on the screen; closed as a
// window manager closes a window, it ends with exit code 0. The screenshot it was checked on
// is saved (PRU_SCREENSHOT).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QProcess>
#include <optional>
#include <string>

#include "tests/qt/x11/pru_on_screen.h"
#include "tests/qt/x11/x_windows.h"

namespace pru_x11 {
namespace {

// The least room between a caption's ink and its button's frame on either side: a caption
// never touches the frame, let alone is cut by it.
constexpr int kMargin = 2;
// How far a caption's middle may lie from its button's middle.
constexpr int kCentred = 3;

int middle(int start, int length) {
  return start + length / 2;
}

TEST(PruWindowOnX11, ShowsTheMemoAndTheCaptionsAndEndsWithCodeZeroWhenClosed) {
  const XWindows x;
  QProcess pru;
  startPru(pru);
  ASSERT_TRUE(pru.waitForStarted(kStartMs)) << pru.errorString().toStdString();

  const std::optional<xcb_window_t> window = waitForWindow(x, pru);
  ASSERT_TRUE(window) << "no window shown; the program wrote: " << pru.readAll().toStdString();
  EXPECT_EQ(x.title(*window).toStdString(), "Pru");
  const QRect placed = x.geometry(*window);
  EXPECT_EQ(placed, kWindow);

  const Look seen = waitForContent(placed.topLeft());
  EXPECT_TRUE(seen.screen.save(QStringLiteral(PRU_SCREENSHOT))) << PRU_SCREENSHOT;

  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    const Caption& caption = kCaptions[i];
    const Found& found = seen.captions[i];
    SCOPED_TRACE(std::string(caption.button) + " \"" + caption.text + "\"");
    EXPECT_GE(found.match.score, kShown);
    EXPECT_LT(found.bestOther, found.match.score);
    EXPECT_NEAR(middle(found.at.x(), found.size.width()),
                middle(caption.place.x(), caption.place.width()), kCentred);
    EXPECT_NEAR(middle(found.at.y(), found.size.height()),
                middle(caption.place.y(), caption.place.height()), kCentred);
    EXPECT_GE(found.at.x() - caption.place.x(), kFrame + kMargin);
    EXPECT_GE(caption.place.x() + caption.place.width() - (found.at.x() + found.size.width()),
              kFrame + kMargin);
  }

  // The lines one under the other at the memo's top left, a line's height apart.
  const int lineSpacing = QFontMetrics(windowFont()).lineSpacing();
  for (std::size_t i = 0; i < kMemoLines.size(); ++i) {
    const Found& found = seen.lines[i];
    SCOPED_TRACE(std::string("Memo1 line \"") + kMemoLines[i].text + "\"");
    EXPECT_GE(found.match.score, kShown);
    EXPECT_LT(found.bestOther, found.match.score);
    EXPECT_NEAR(found.at.x(), seen.lines[0].at.x(), 2);
    if (i > 0) {
      EXPECT_NEAR(found.at.y() - seen.lines[i - 1].at.y(), lineSpacing, 3);
    }
  }
  EXPECT_LT(seen.lines[0].at.x() - kMemo.x(), 10);
  EXPECT_LT(seen.lines[0].at.y() - kMemo.y(), 10);

  x.requestClose(*window);
  ASSERT_TRUE(pru.waitForFinished(kEndMs)) << "still running after the close request";
  const std::string written = pru.readAll().toStdString();
  EXPECT_EQ(pru.exitStatus(), QProcess::NormalExit) << written;
  EXPECT_EQ(pru.exitCode(), 0) << written;
}

}  // namespace
}  // namespace pru_x11

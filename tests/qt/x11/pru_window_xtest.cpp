// The desktop program on a real X server without a window manager: started as a user starts
// it, it shows its window at its designed place, titled with its caption, with the memo's
// three lines and the six buttons' captions where they belong on the screen; closed as a
// window manager closes a window, it ends with exit code 0. The screenshot it was checked on
// is saved (PRU_SCREENSHOT).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/qt/x11/text_search.h"
#include "tests/qt/x11/x_windows.h"

namespace pru_x11 {
namespace {

// The window with no frame around it, as no window manager adds one.
const QRect kWindow{362, 189, 364, 220};
const QRect kMemo{8, 8, 137, 177};
struct MemoLine {
  const char* text;
  // The same line with its accented letter plain, which the line must match less well: the
  // memo shows the letter that its text holds in the code page.
  const char* lookalike;
};
const std::array<MemoLine, 3> kMemoLines = {{{"Prueba de ", nullptr},
                                             {"grabaci\u00F3n/lectura", "grabacion/lectura"},
                                             {"de componentes", nullptr}}};

struct Caption {
  const char* button;
  QRect place;  // in the window
  const char* text;
};
const std::array<Caption, 6> kCaptions = {{{"Button4", {160, 8, 75, 25}, "Color fondo"},
                                           {"Button5", {160, 32, 75, 25}, "Fuente"},
                                           {"Button1", {160, 64, 113, 25}, "Guardar prop. Memo"},
                                           {"Button2", {160, 88, 113, 25}, "Abrir prop. Memo"},
                                           {"Button3", {160, 120, 113, 25}, "Guardar prop. Form"},
                                           {"Button6", {160, 144, 113, 25}, "Abrir prop. Form"}}};

// The controls' frames lie inside their places by this much; texts are searched within.
constexpr int kFrame = 2;
// A text counts as shown at a place whose pixels correlate with it at least this much.
constexpr double kShown = 0.9;
// The least room between a caption's ink and its button's frame on either side: a caption
// never touches the frame, let alone is cut by it.
constexpr int kMargin = 2;
// How far a caption's middle may lie from its button's middle.
constexpr int kCentred = 3;
constexpr int kStartMs = 10000;
constexpr int kPatienceMs = 20000;
constexpr int kLookEveryMs = 100;
constexpr int kEndMs = 10000;

// The window's font as the program's Qt backend shows it: "MS Sans Serif" where the system
// has it, else the narrow face that stands in for it.
QFont windowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
  font.setPixelSize(11);
  font.setWeight(QFont::Normal);
  return font;
}

struct Found {
  TextMatch match;
  QPoint at;  // the text's ink box's top-left corner in the window
  QSize size;
  // The best score of another text in the same place: another caption in a button, the
  // lookalike of a memo line.
  double bestOther = -1;
};

struct Look {
  QImage screen;
  std::vector<Found> captions;
  std::vector<Found> lines;
};

Found find(const QImage& screen, QPoint origin, const QRect& place, const QString& text) {
  const QRect inside = place.adjusted(kFrame, kFrame, -kFrame, -kFrame);
  const Darkness ink = inkOfText(text, windowFont());
  Found found;
  found.match = findText(Darkness(screen, inside.translated(origin)), text, windowFont());
  found.at = inside.topLeft() + found.match.at;
  found.size = QSize(ink.width(), ink.height());
  return found;
}

Look look(QPoint origin) {
  Look result;
  result.screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  for (const Caption& caption : kCaptions) {
    Found found = find(result.screen, origin, caption.place, QString::fromUtf8(caption.text));
    for (const Caption& other : kCaptions) {
      if (&other == &caption) continue;
      const Found elsewhere =
          find(result.screen, origin, caption.place, QString::fromUtf8(other.text));
      found.bestOther = std::max(found.bestOther, elsewhere.match.score);
    }
    result.captions.push_back(found);
  }
  for (const MemoLine& line : kMemoLines) {
    Found found = find(result.screen, origin, kMemo, QString::fromUtf8(line.text));
    if (line.lookalike != nullptr) {
      found.bestOther =
          find(result.screen, origin, kMemo, QString::fromUtf8(line.lookalike)).match.score;
    }
    result.lines.push_back(found);
  }
  return result;
}

bool everythingShown(const Look& seen) {
  const auto shown = [](const Found& found) {
    return found.match.score >= kShown && found.bestOther < found.match.score;
  };
  return std::all_of(seen.captions.begin(), seen.captions.end(), shown) &&
         std::all_of(seen.lines.begin(), seen.lines.end(), shown);
}

std::optional<xcb_window_t> waitForWindow(const XWindows& x, QProcess& pru) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kPatienceMs && pru.state() == QProcess::Running) {
    if (const std::optional<xcb_window_t> window = x.shownWindowOf(pru.processId())) {
      return window;
    }
    QThread::msleep(kLookEveryMs);
  }
  return std::nullopt;
}

// What the screen shows once it shows everything, or at the end of the patience.
Look waitForContent(QPoint origin) {
  QElapsedTimer waited;
  waited.start();
  Look seen = look(origin);
  while (!everythingShown(seen) && waited.elapsed() < kPatienceMs) {
    QThread::msleep(kLookEveryMs);
    seen = look(origin);
  }
  return seen;
}

int middle(int start, int length) {
  return start + length / 2;
}

TEST(PruWindowOnX11, ShowsTheMemoAndTheCaptionsAndEndsWithCodeZeroWhenClosed) {
  const XWindows x;
  QProcess pru;
  pru.setProgram(QStringLiteral(PRU_PROGRAM));
  pru.setProcessChannelMode(QProcess::MergedChannels);
  pru.start();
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

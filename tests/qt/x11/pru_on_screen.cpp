// The desktop program on an X server as its user sees it.
#include "tests/qt/x11/pru_on_screen.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <algorithm>

namespace pru_x11 {

// Finds the program's texts on a screenshot by drawing each in the window's font and searching for
// its ink, over and over until all are shown or the time is up. waitForWindow() polls for the
// started process's window, whose top-left corner is the origin that turns places in the window
// into places on the screen. waitForContent() then calls look(), which takes a fresh screenshot
// each time, until everythingShown() accepts the result.
QFont windowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
  font.setPixelSize(11);
  font.setWeight(QFont::Normal);
  return font;
}

Found find(const QImage& screen, QPoint origin, const QRect& place, const QString& text) {
  // The memo's place 8,8,137,177 shrinks to 10,10,133,173 here. A match at 3,2 in that area gives
  // found.at 13,12, in window coordinates, as the origin is added only for reading the screen.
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
    // The other captions are searched in this button too, so a caption in the wrong button fails
    // everythingShown().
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
    // Without a lookalike bestOther stays -1, so such a line passes on its score alone.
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
  // A process that is still starting ends the loop at once, so callers wait for the start first.
  while (waited.elapsed() < kPatienceMs && pru.state() == QProcess::Running) {
    if (const std::optional<xcb_window_t> window = x.shownWindowOf(pru.processId())) {
      return window;
    }
    QThread::msleep(kLookEveryMs);
  }
  return std::nullopt;
}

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

void startPru(QProcess& pru) {
  pru.setProgram(QStringLiteral(PRU_PROGRAM));
  pru.setProcessChannelMode(QProcess::MergedChannels);
  pru.start();
}

}  // namespace pru_x11

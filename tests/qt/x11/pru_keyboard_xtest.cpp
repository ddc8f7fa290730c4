// The desktop program on a real X server, at the keyboard as a user types on it: the button
// that has the focus at start shows it before any key is pressed; Tab moves the focus, and what
// shows it, on in tab order; Enter and Space press the focused button; in the memo Enter breaks
// the line and presses no button.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/qt/x11/pru_on_screen.h"
#include "tests/qt/x11/x_keyboard.h"
#include "tests/qt/x11/x_windows.h"

namespace pru_x11 {
namespace {

// The four buttons of one size, which look alike on their edges unless one has the focus.
constexpr std::array<const char*, 4> kAlikeButtons = {"Button1", "Button2", "Button3", "Button6"};
// How far into a button its edge reaches: its frame and where styles draw the focus.
constexpr int kEdge = 4;

QRect placeOf(const std::string& button) {
  for (const Caption& caption : kCaptions) {
    if (button == caption.button) return caption.place;
  }
  return {};
}

// The button's pixels with its inside, where the captions differ, blanked. Its top and bottom
// rows are left out: the buttons one above the other overlap there.
QImage edgeOf(const QImage& screen, QPoint origin, const QRect& place) {
  QImage edge = screen.copy(place.adjusted(0, 1, 0, -1).translated(origin));
  QPainter painter(&edge);
  painter.fillRect(edge.rect().adjusted(kEdge, kEdge, -kEdge, -kEdge), Qt::black);
  return edge;
}

// The one of the alike buttons whose edge differs from the others', which are alike; empty when
// all are alike, "?" when no one stands out.
std::string focusShownOn(const QImage& screen, QPoint origin) {
  std::vector<QImage> edges;
  for (const char* button : kAlikeButtons) edges.push_back(edgeOf(screen, origin, placeOf(button)));
  std::vector<std::string> unlike;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const auto same = std::count(edges.begin(), edges.end(), edges[i]);
    if (same == 1) unlike.push_back(kAlikeButtons[i]);
  }
  if (unlike.empty() && std::count(edges.begin(), edges.end(), edges[0]) == 4) return "";
  return unlike.size() == 1 ? unlike.front() : "?";
}

QImage screenNow() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// What focusShownOn() gives once it gives the button, or at the end of the patience.
std::string waitForFocusShownOn(QPoint origin, const std::string& button) {
  QElapsedTimer waited;
  waited.start();
  std::string shown = focusShownOn(screenNow(), origin);
  while (shown != button && waited.elapsed() < kPatienceMs) {
    QThread::msleep(kLookEveryMs);
    shown = focusShownOn(screenNow(), origin);
  }
  return shown;
}

// The windows that the program shows once there are that many, or at the end of the patience.
std::vector<xcb_window_t> waitForWindows(const XWindows& x, const QProcess& pru,
                                         std::size_t count) {
  QElapsedTimer waited;
  waited.start();
  std::vector<xcb_window_t> shown = x.shownWindowsOf(pru.processId());
  while (shown.size() != count && waited.elapsed() < kPatienceMs) {
    QThread::msleep(kLookEveryMs);
    shown = x.shownWindowsOf(pru.processId());
  }
  return shown;
}

// Where the memo shows its first line once it shows it lower than `than`, or at the end of the
// patience.
int waitForFirstLineBelow(QPoint origin, int than) {
  QElapsedTimer waited;
  waited.start();
  const QString line = QString::fromUtf8(kMemoLines[0].text);
  Found found = find(screenNow(), origin, kMemo, line);
  while ((found.match.score < kShown || found.at.y() <= than) && waited.elapsed() < kPatienceMs) {
    QThread::msleep(kLookEveryMs);
    found = find(screenNow(), origin, kMemo, line);
  }
  return found.at.y();
}

class PruKeyboardOnX11 : public ::testing::Test {
 protected:
  // Presses the key that opens the focused button's open dialog, checks its title, and closes
  // it with Escape, the focus then back in the window as a window manager gives it back.
  void openAndEscape(Key key) {
    keyboard_.type(key);
    const std::vector<xcb_window_t> shown = waitForWindows(x_, pru_, 2);
    ASSERT_EQ(shown.size(), 2u) << "no dialog";
    const xcb_window_t dialog = shown.back() == window_ ? shown.front() : shown.back();
    EXPECT_EQ(x_.title(dialog).toStdString(), "Open");
    keyboard_.focus(dialog);
    keyboard_.type(Key::Escape);
    ASSERT_EQ(waitForWindows(x_, pru_, 1).size(), 1u) << "the dialog stays";
    keyboard_.focus(window_);
  }

  const XWindows x_;
  const XKeyboard keyboard_;
  QProcess pru_;
  xcb_window_t window_ = 0;
};

TEST_F(PruKeyboardOnX11, EnterAndSpacePressTheFocusedButtonWhoseFocusShowsFromTheStart) {
  startPru(pru_);
  ASSERT_TRUE(pru_.waitForStarted(kStartMs)) << pru_.errorString().toStdString();
  const std::optional<xcb_window_t> window = waitForWindow(x_, pru_);
  ASSERT_TRUE(window) << "no window shown; the program wrote: " << pru_.readAll().toStdString();
  window_ = *window;
  const QPoint origin = x_.geometry(window_).topLeft();
  // The window gets the keyboard focus, as a window manager gives it to a window it shows.
  keyboard_.focus(window_);
  const Look start = waitForContent(origin);
  ASSERT_TRUE(everythingShown(start));

  // Before any key: "Guardar prop. Memo", first in tab order, shows the focus.
  EXPECT_EQ(waitForFocusShownOn(origin, "Button1"), "Button1");

  keyboard_.type(Key::Tab);
  EXPECT_EQ(waitForFocusShownOn(origin, "Button2"), "Button2");
  // "Abrir prop. Memo" opens the open dialog, by Enter and by Space, and keeps the focus.
  openAndEscape(Key::Return);
  EXPECT_EQ(waitForFocusShownOn(origin, "Button2"), "Button2");
  openAndEscape(Key::Space);
  EXPECT_EQ(waitForFocusShownOn(origin, "Button2"), "Button2");

  // On to "Color fondo", then into the memo, which has the focus: no button shows it.
  keyboard_.type(Key::Tab);
  keyboard_.type(Key::Tab);
  EXPECT_EQ(waitForFocusShownOn(origin, ""), "");
  // Enter at the start of the text breaks the line there: the first line moves down by one.
  keyboard_.typeWith(Key::ControlL, Key::Home);
  keyboard_.type(Key::Return);
  const int lineSpacing = QFontMetrics(windowFont()).lineSpacing();
  EXPECT_NEAR(waitForFirstLineBelow(origin, start.lines[0].at.y()),
              start.lines[0].at.y() + lineSpacing, 2);
  EXPECT_EQ(x_.shownWindowsOf(pru_.processId()).size(), 1u) << "a dialog opened";

  x_.requestClose(window_);
  ASSERT_TRUE(pru_.waitForFinished(kEndMs)) << "still running after the close request";
  EXPECT_EQ(pru_.exitCode(), 0) << pru_.readAll().toStdString();
}

}  // namespace
}  // namespace pru_x11

// The desktop program on an X server as its user sees it: where its window, its buttons and
// its memo's lines stand, finding their texts on the screen, and starting the program.
#pragma once

#include <xcb/xcb.h>

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "tests/qt/x11/text_search.h"
#include "tests/qt/x11/x_windows.h"

namespace pru_x11 {

// The window with no frame around it, as no window manager adds one.
inline const QRect kWindow{362, 189, 364, 220};
inline const QRect kMemo{8, 8, 137, 177};
struct MemoLine {
  const char* text;
  // The same line with its accented letter plain, which the line must match less well: the
  // memo shows the letter that its text holds in the code page.
  const char* lookalike;
};
inline const std::array<MemoLine, 3> kMemoLines = {{{"Prueba de ", nullptr},
                                                    {"grabaci\u00F3n/lectura", "grabacion/lectura"},
                                                    {"de componentes", nullptr}}};

struct Caption {
  const char* button;
  QRect place;  // in the window
  const char* text;
};
inline const std::array<Caption, 6> kCaptions = {
    {{"Button4", {160, 8, 75, 25}, "Color fondo"},
     {"Button5", {160, 32, 75, 25}, "Fuente"},
     {"Button1", {160, 64, 113, 25}, "Guardar prop. Memo"},
     {"Button2", {160, 88, 113, 25}, "Abrir prop. Memo"},
     {"Button3", {160, 120, 113, 25}, "Guardar prop. Form"},
     {"Button6", {160, 144, 113, 25}, "Abrir prop. Form"}}};

// The controls' frames lie inside their places by this much; texts are searched within.
inline constexpr int kFrame = 2;
// A text counts as shown at a place whose pixels correlate with it at least this much.
inline constexpr double kShown = 0.9;
inline constexpr int kStartMs = 10000;
inline constexpr int kPatienceMs = 20000;
inline constexpr int kLookEveryMs = 100;
inline constexpr int kEndMs = 10000;

// The window's font as the program's Qt backend shows it: "MS Sans Serif" where the system
// has it, else the narrow face that stands in for it.
QFont windowFont();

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

// The best place of the text within the place (in the window at origin on the screen).
Found find(const QImage& screen, QPoint origin, const QRect& place, const QString& text);
// The screen now, with every caption and memo line found on it.
Look look(QPoint origin);
bool everythingShown(const Look& seen);
// What the screen shows once it shows everything, or at the end of the patience.
Look waitForContent(QPoint origin);

// Starts the program as a user does, from a terminal.
void startPru(QProcess& pru);
// The program's first window once it is shown, or nothing after the patience or its end.
std::optional<xcb_window_t> waitForWindow(const XWindows& x, QProcess& pru);

}  // namespace pru_x11

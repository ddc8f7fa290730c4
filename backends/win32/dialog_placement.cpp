// centreOnWorkArea: where the placing hook of the common dialogs puts them.
#include "backends/win32/dialog_placement.h"

#include <algorithm>

namespace backends::win32 {
namespace {

// Where a length starts so that it stands in the middle of the range, or at its start when it
// does not fit.
LONG centred(LONG start, LONG end, LONG length) {
  return start + std::max<LONG>(0, (end - start - length) / 2);
}

}  // namespace

void centreOnWorkArea(HWND dialog, HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  RECT area{};
  if (!GetWindowRect(dialog, &area)) return;
  const RECT& work = monitor.rcWork;
  SetWindowPos(dialog, nullptr, centred(work.left, work.right, area.right - area.left),
               centred(work.top, work.bottom, area.bottom - area.top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace backends::win32

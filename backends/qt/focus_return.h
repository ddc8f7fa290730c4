// Gives the focus back to where it was once a modal dialog or message box has closed.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace backends::qt {

class FocusReturn {
 public:
  FocusReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
  ~FocusReturn() {
    if (window_ != nullptr) window_->activateWindow();
    if (focus_ != nullptr) focus_->setFocus(Qt::ActiveWindowFocusReason);
  }
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace backends::qt

// DialogWatch: while a modal dialog or message box opens, waits inside its modal loop for it
// to stand in front, active, and then hands it to the user's answer.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pru_script {

class DialogWatch {
 public:
  // The dialog that the watch waits for, among the widgets in front; nullptr while it is not.
  using Find = std::function<QWidget*(QWidget& front)>;
  using Answer = std::function<void(QWidget& dialog)>;

  // Starts watching. Should no such dialog stand in front within a few seconds, whatever modal
  // widget is open is closed, so that the program goes on, and the watch ends unanswered.
  DialogWatch(Find find, Answer answer);
  ~DialogWatch();
  DialogWatch(const DialogWatch&) = delete;
  DialogWatch& operator=(const DialogWatch&) = delete;

  // Whether the dialog was found and answered.
  bool answered() const { return answered_; }

 private:
  void look();

  Find find_;
  Answer answer_;
  QTimer timer_;
  QElapsedTimer waited_;
  bool answered_ = false;
};

}  // namespace pru_script

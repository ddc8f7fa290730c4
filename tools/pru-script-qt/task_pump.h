// TaskPump: runs a script's tasks in the application's event loop one at a time, each once
// the one before has returned and what it set off has been handled, as a user acts only on
// what the screen already shows.
#pragma once

#include <QObject>
#include <deque>
#include <functional>

namespace pru_script {

class TaskPump {
 public:
  // The task runs once the event loop runs, after the tasks posted before it, and never while
  // a modal dialog or message box is open.
  void post(std::function<void()> task);

  // Handles every event that is queued, and those that this sets off, until none is left.
  static void settle();

 private:
  void schedule(int delayMs);
  void runNext();

  std::deque<std::function<void()>> tasks_;
  bool scheduled_ = false;
  // The timers' context: a timer still pending when the pump goes never fires.
  QObject context_;
};

}  // namespace pru_script

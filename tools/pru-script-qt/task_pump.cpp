// TaskPump: a script's tasks, one at a time, in the application's event loop.
#include "tools/pru-script-qt/task_pump.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>

namespace pru_script {
namespace {

// Settling stops after this many rounds all the same, should something keep posting work.
constexpr int kMaxSettleRounds = 200;
// How long a task waits for a modal dialog that is open to close, before it looks again.
constexpr int kModalRetryMs = 10;

}  // namespace

void TaskPump::post(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  if (!scheduled_) schedule(0);
}

void TaskPump::settle() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr) return;
  for (int round = 0; round < kMaxSettleRounds; ++round) {
    QCoreApplication::sendPostedEvents();
    if (!dispatcher->processEvents(QEventLoop::AllEvents)) break;
  }
}

void TaskPump::schedule(int delayMs) {
  scheduled_ = true;
  QTimer::singleShot(delayMs, &context_, [this] {
    scheduled_ = false;
    runNext();
  });
}

void TaskPump::runNext() {
  if (tasks_.empty()) return;
  if (QApplication::activeModalWidget() != nullptr) {
    schedule(kModalRetryMs);
    return;
  }
  settle();
  const std::function<void()> task = std::move(tasks_.front());
  tasks_.pop_front();
  task();
  settle();
  if (!tasks_.empty()) schedule(0);
}

}  // namespace pru_script

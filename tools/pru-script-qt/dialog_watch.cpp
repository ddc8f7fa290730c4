// DialogWatch: finds the dialog that opens and hands it to the user's answer.
#include "tools/pru-script-qt/dialog_watch.h"

#include <QApplication>

namespace pru_script {
namespace {

constexpr int kLookEveryMs = 5;
// A dialog that stands in front is answered once it is active, or after this long all the
// same, on a platform that activates nothing.
constexpr qint64 kActivationPatienceMs = 500;
// A dialog that never stands in front: the watch gives up.
constexpr qint64 kPatienceMs = 10000;

}  // namespace

DialogWatch::DialogWatch(Find find, Answer answer)
    : find_(std::move(find)), answer_(std::move(answer)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
  waited_.start();
  timer_.start(kLookEveryMs);
}

DialogWatch::~DialogWatch() = default;

void DialogWatch::look() {
  QWidget* front = QApplication::activeModalWidget();
  QWidget* dialog = front != nullptr && front->isVisible() ? find_(*front) : nullptr;
  if (dialog != nullptr &&
      (dialog->isActiveWindow() || waited_.elapsed() >= kActivationPatienceMs)) {
    timer_.stop();
    answered_ = true;
    answer_(*dialog);
    return;
  }
  if (waited_.elapsed() >= kPatienceMs) {
    timer_.stop();
    if (front != nullptr) front->close();
  }
}

}  // namespace pru_script

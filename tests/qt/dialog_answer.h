// Answering a modal dialog from inside its own event loop, as a user would: find it among the
// application's top-level widgets, fill it in, press its buttons.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace backends::qt::testing {

// The visible top-level widget of type W (with the object name, when one is given).
template <typename W>
W* findDialog(const QString& objectName = QString()) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* found = qobject_cast<W*>(widget);
    if (found != nullptr && found->isVisible() &&
        (objectName.isEmpty() || found->objectName() == objectName)) {
      return found;
    }
  }
  return nullptr;
}

// Once the next modal loop runs, hands the dialog to the user's answer. When there is no such
// dialog, or the answer leaves it open, the test fails and the dialog is closed, so that the
// test never hangs.
template <typename W>
void answerDialog(std::function<void(W&)> answer, const QString& objectName = QString()) {
  QTimer::singleShot(0, [answer, objectName] {
    QPointer<W> dialog = findDialog<W>(objectName);
    if (dialog == nullptr) {
      ADD_FAILURE() << "the dialog did not open";
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      return;
    }
    answer(*dialog);
    if (dialog != nullptr && dialog->isVisible()) {
      ADD_FAILURE() << "the answer left the dialog open";
      dialog->close();
    }
  });
}

}  // namespace backends::qt::testing

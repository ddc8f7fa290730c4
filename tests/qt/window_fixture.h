// A Qt backend with one window, the peers' events recorded, for the peer and dialog tests.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "backends/qt/qt_backend.h"
#include "backends/qt/window_peer.h"
#include "tests/qt/printers.h"
#include "tests/qt/recording_events.h"

namespace backends::qt::testing {

class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() : window_(backend_.createWindow(windowEvents_)) {}

  QWidget& windowWidget() const { return *static_cast<QtWindowPeer&>(*window_).widget(); }

  // Shows the window and waits until it is the active one.
  void showActive() {
    window_->setVisible(true);
    windowWidget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windowWidget()));
  }

  // Lets the platform deliver what it has queued (geometry changes, activation).
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  QtBackend backend_;
  RecordingWindowEvents windowEvents_;
  std::unique_ptr<platform::native::WindowPeer> window_;
};

}  // namespace backends::qt::testing

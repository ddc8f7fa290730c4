// The test program of the desktop program on an X server: one QGuiApplication on the X
// server that DISPLAY names, for the screenshots and the texts drawn to find on them.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}

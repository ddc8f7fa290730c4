// The test program of the desktop program's AT-SPI tree: one QCoreApplication for D-Bus, run
// in a D-Bus session of its own (dbus-run-session) on an X server (xvfb-run).
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QCoreApplication application(argc, argv);
  return RUN_ALL_TESTS();
}

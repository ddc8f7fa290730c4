// The test program of the dialogs' language: one application for the whole run, the program's
// own, which loads Qt's translations. (One only: an X server that loses its last client resets,
// and refuses a new one meanwhile.)
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "backends/qt/qt_application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  const backends::qt::QtApplication application("pru_translation_tests");
  return RUN_ALL_TESTS();
}

// The process's QApplication for the desktop program, started without a command line.
#pragma once

#include <QApplication>
#include <array>
#include <memory>
#include <string_view>

#include "backends/qt/system_translations.h"

namespace backends::qt {

// Create one before the QtBackend and keep it until the backend is gone. Qt sees only a
// program name, so no argument of the process reaches it. When Qt can open no display, the
// constructor ends the process with "PROGRAM: cannot open display ..." and exit code 1, PROGRAM
// being the name that the process's own messages begin with; with too few file descriptors
// left to start Qt, with "PROGRAM: Too many open files" and exit code 1. Qt's own texts (the
// system's dialogs) are in the user's language, where Qt has a translation for it.
class QtApplication {
 public:
  explicit QtApplication(std::string_view program = "pru");
  ~QtApplication();
  QtApplication(const QtApplication&) = delete;
  QtApplication& operator=(const QtApplication&) = delete;

 private:
  std::array<char, 4> name_{'p', 'r', 'u', '\0'};
  int argc_ = 1;
  std::array<char*, 2> argv_{name_.data(), nullptr};
  std::unique_ptr<QApplication> application_;
  // The system's dialogs in the user's language; gone before the application.
  std::unique_ptr<SystemTranslations> translations_;
};

}  // namespace backends::qt

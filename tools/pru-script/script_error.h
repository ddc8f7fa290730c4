// EScriptError: a step of a pru-script script that cannot be read or carried out.
#pragma once

#include <string>
#include <utility>

#include "platform/exception.h"

namespace pru_script {

class EScriptError : public platform::Exception {
 public:
  // line 0: not yet known; whoever knows the step gives it with atLine.
  explicit EScriptError(std::string message, int line = 0)
      : Exception("EScriptError", std::move(message)), line_(line) {}

  int line() const { return line_; }
  EScriptError atLine(int line) const { return EScriptError(message(), line); }

 private:
  int line_;
};

}  // namespace pru_script

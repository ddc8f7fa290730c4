// Reading a script's steps from its file or from standard input.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/pru-script/script_steps.h"

namespace pru_script {

// The steps of the script named `script`, or of standard input for "-"; nothing when the
// file cannot be opened. EScriptError for the first line that is no step.
std::optional<std::vector<Step>> readScript(const std::string& script);

}  // namespace pru_script

// Runs another program (git, for the line diff and merge that the drivers fall back to) with
// proptext's standard streams, and waits for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace proptext {

// The exit status of the program named by arguments[0] (found on PATH), run with the
// arguments; nothing when it cannot be started or does not exit of itself.
std::optional<int> runProgram(const std::vector<std::string>& arguments);

}  // namespace proptext

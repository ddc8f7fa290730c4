// --help and --version, answered alike by every program of Pru.
#pragma once

#include <optional>
#include <string_view>

namespace standard_options {

// What a program says about itself: its name and its whole --help text.
struct ProgramInfo {
  std::string_view name;
  std::string_view help;
};

// When the command line holds --help or --version (the first of them counts), prints the help
// text or the version line on standard output and returns the exit code: 0, or 1 when the
// output could not be written. Otherwise returns nothing and the program goes on.
std::optional<int> answer(int argc, const char* const* argv, const ProgramInfo& program);

}  // namespace standard_options

// The command line of the script programs: the show request and the script to run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pru_script {

// The script name that stands for standard input.
inline constexpr std::string_view kStandardInput = "-";

struct Options {
  // The show request when none is given: normal.
  int showRequest = 1;
  std::string script{kStandardInput};
};

// `[--show N] [SCRIPT | -]`, without the program's name; nothing for a wrong command line
// (an unknown option, a missing or malformed number, a second script).
std::optional<Options> parseOptions(const std::vector<std::string_view>& arguments);

}  // namespace pru_script

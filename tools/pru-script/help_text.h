// What pru-script and pru-script-qt say for --help: the same options, another backend.
#pragma once

#include <string>
#include <string_view>

namespace pru_script {

// `program` is the program's name, `what` the sentence that says how it runs Pru.
inline std::string helpText(std::string_view program, std::string_view what) {
  const std::string name(program);
  return "Usage: " + name + " [--show N] [SCRIPT | -]\n" + std::string(what) +
         "\n"
         "Read the script from SCRIPT, or from standard input when SCRIPT is - or missing,\n"
         "carry out its steps and print what the program shows on standard output.\n"
         "\n"
         "      --show N   the show request at start-up: 3 maximised, 7 minimised,\n"
         "                 any other value normal (default 1)\n"
         "      --help     display this help and exit\n"
         "      --version  output version information and exit\n"
         "\n"
         "Exit status: the program's own (0 once the script has ended and the window is\n"
         "closed, 1 if start-up failed); 2 when the script cannot be read or parsed, a\n"
         "step cannot be carried out, or the command line is wrong.\n";
}

}  // namespace pru_script

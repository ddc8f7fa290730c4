// Reading a script's steps from its file or from standard input.
#include "tools/pru-script/script_input.h"

#include <fstream>
#include <iostream>

#include "tools/pru-script/script_options.h"
#include "tools/pru-script/script_parser.h"

namespace pru_script {

std::optional<std::vector<Step>> readScript(const std::string& script) {
  if (script == kStandardInput) return parseScript(std::cin);
  std::ifstream in(script, std::ios::binary);
  if (!in) return std::nullopt;
  return parseScript(in);
}

}  // namespace pru_script

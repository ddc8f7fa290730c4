// proptext: checks property text files ("check"), writes them again as the writer lays them out
// ("format"), shows what changed between two ("diff"), merges three ("merge") and prints one a
// property a line for git's views ("textconv").
#include <cstdio>

#include "platform/file_system.h"
#include "tools/proptext/command_line.h"
#include "tools/proptext/commands.h"
#include "tools/proptext/help_text.h"
#include "tools/standard_options/standard_options.h"

namespace {

constexpr int kWrongArguments = 2;

}  // namespace

int main(int argc, char** argv) {
  platform::ignoreFileSizeLimitSignal();
  if (const auto done = standard_options::answer(argc, argv, {"proptext", kProptextHelp})) {
    return *done;
  }
  const auto commandLine = proptext::parseCommandLine(argc, argv);
  if (!commandLine) {
    std::fputs(proptext::usageText().c_str(), stderr);
    return kWrongArguments;
  }
  return commandLine->command->run(*commandLine);
}

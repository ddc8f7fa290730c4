// proptext: checks property text files ("check"), writes them again as the writer lays them out
// ("format"), shows what changed between two ("diff") and merges three ("merge").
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
    std::fputs(proptext::kUsage, stderr);
    return kWrongArguments;
  }
  if (commandLine->command == proptext::Command::Check && commandLine->live) {
    return proptext::runLiveCheck(*commandLine);
  }
  switch (commandLine->command) {
    case proptext::Command::Diff:
      return proptext::runDiff(*commandLine);
    case proptext::Command::Merge:
      return proptext::runMerge(*commandLine);
    case proptext::Command::ToJson:
      return proptext::runToJson(*commandLine);
    case proptext::Command::FromJson:
      return proptext::runFromJson(*commandLine);
    case proptext::Command::Lsp:
      return proptext::runLsp(*commandLine);
    default:
      return proptext::runCheckOrFormat(*commandLine);
  }
}

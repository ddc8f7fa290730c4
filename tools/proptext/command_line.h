// proptext's command line: the command, its options and its files, or wrong use.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace proptext {

enum class Command { Check, Format, Diff, Merge, ToJson, FromJson, Lsp };

// How format hands its text on: to standard output, into each file, or not at all.
enum class FormatMode { Print, InPlace, Check };

struct CommandLine {
  Command command = Command::Check;
  FormatMode formatMode = FormatMode::Print;
  unsigned jobs = 0;               // 0: one thread per core
  bool git = false;                // diff and merge: git's arguments
  bool diff3 = false;              // merge: conflicts show the base too
  bool live = false;               // check: read onto the live memo or window
  std::vector<std::string> files;  // check, format: the files; diff, merge: the arguments
};

// The command line, or nothing for wrong use.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv);

// The usage lines, for wrong use.
extern const char* const kUsage;

}  // namespace proptext

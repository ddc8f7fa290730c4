// proptext's command line: the command, its options and its files, or wrong use.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace proptext {

struct CommandSpec;

// How format hands its text on: to standard output, into each file, or not at all.
enum class FormatMode { Print, InPlace, Check };

struct CommandLine {
  const CommandSpec* command = nullptr;
  FormatMode formatMode = FormatMode::Print;
  unsigned jobs = 0;               // 0: one thread per core
  bool git = false;                // diff and merge: git's arguments
  bool diff3 = false;              // merge: conflicts show the base too
  bool live = false;               // check: read onto the live memo or window
  std::vector<std::string> files;  // the files, or git's arguments after --git
};

// The options a command may take, as bits of CommandSpec::options.
enum Option : unsigned {
  kFormatModeOption = 1U << 0,  // -i, --in-place, --check
  kJobsOption = 1U << 1,        // -j N, --jobs N, --jobs=N
  kGitOption = 1U << 2,         // --git, and git's arguments after it
  kDiff3Option = 1U << 3,       // --diff3
  kLiveOption = 1U << 4,        // --live
};

// The command line, or nothing for wrong use: an unknown command, an option that the command
// does not take, or files that do not fit it.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv);

// The usage lines of every command, for wrong use.
std::string usageText();

}  // namespace proptext

// proptext's commands: the table that the command line is read against, and each command's
// entry, which is given the command line and returns the exit status.
#pragma once

#include <span>
#include <string_view>

#include "tools/proptext/command_line.h"

namespace proptext {

// One command: its word, the options it takes (bits of Option), its usage lines (without
// "usage: "), whether the files or git's arguments fit it, and what runs it.
struct CommandSpec {
  std::string_view name;
  unsigned options;
  std::string_view usage;
  bool (*fits)(const CommandLine& commandLine);
  int (*run)(const CommandLine& commandLine);
};

// Every command, in the order the usage lists them.
std::span<const CommandSpec> commandTable();

int runCheck(const CommandLine& commandLine);
int runFormat(const CommandLine& commandLine);
int runDiff(const CommandLine& commandLine);
int runMerge(const CommandLine& commandLine);
int runTextconv(const CommandLine& commandLine);
// check, or with --live check --live.
int runCheckOrLive(const CommandLine& commandLine);
int runLiveCheck(const CommandLine& commandLine);
int runToJson(const CommandLine& commandLine);
int runFromJson(const CommandLine& commandLine);
int runLsp(const CommandLine& commandLine);
int runSet(const CommandLine& commandLine);

}  // namespace proptext

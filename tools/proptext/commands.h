// proptext's commands, each given its command line; each returns the exit status.
#pragma once

#include "tools/proptext/command_line.h"

namespace proptext {

int runCheckOrFormat(const CommandLine& commandLine);
int runDiff(const CommandLine& commandLine);
int runMerge(const CommandLine& commandLine);
int runLiveCheck(const CommandLine& commandLine);
int runLsp(const CommandLine& commandLine);
int runToJson(const CommandLine& commandLine);
int runFromJson(const CommandLine& commandLine);

}  // namespace proptext

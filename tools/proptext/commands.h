// proptext's four commands, each given its command line; each returns the exit status.
#pragma once

#include "tools/proptext/command_line.h"

namespace proptext {

int runCheckOrFormat(const CommandLine& commandLine);
int runDiff(const CommandLine& commandLine);
int runMerge(const CommandLine& commandLine);

}  // namespace proptext

// proptext's output: bytes to standard output and standard error as they are.
#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

#include <pru/proptext/flat_tree.h>

namespace proptext {

// On Windows, no line-end conversion on the stream.
void useBinaryMode(std::FILE* stream);

// Writes all the bytes to standard output; EWriteError "Stream write error" when they do not
// all get there.
void writeOutput(std::string_view bytes);
// The text of the tree to standard output, handed on in pieces as the writer makes them.
void writeOutput(const pru::proptext::PropertyTree& tree);
void writeError(std::string_view bytes);

// Runs a command and returns its status; a failure of the program's own (or running out of
// memory) is printed as its message on standard error and gives `trouble` instead.
int runReporting(const std::function<int()>& command, int trouble);

}  // namespace proptext

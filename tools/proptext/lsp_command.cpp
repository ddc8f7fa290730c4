// lsp: the language server on standard input and output, until the exit notification or
// the end of the input.
#include <cstdio>

#include "tools/proptext/commands.h"
#include "tools/proptext/lsp/server.h"
#include "tools/proptext/lsp/transport.h"
#include "tools/proptext/output.h"

namespace proptext {

int runLsp(const CommandLine&) {
  useBinaryMode(stdin);
  useBinaryMode(stdout);
  lsp::Server server;
  while (const auto message = lsp::readMessage(stdin)) {
    for (const std::string& out : server.handle(*message)) {
      if (!lsp::writeMessage(stdout, out)) return 1;
    }
    if (const auto status = server.exitStatus()) return *status;
  }
  // The client went away without exit.
  return 1;
}

}  // namespace proptext

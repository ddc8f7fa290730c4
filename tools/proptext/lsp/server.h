// The language server's state and its answer to each message: the documents open, the
// encoding of positions, and where the session stands (initialized, shut down, exited).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/proptext/lsp/document.h"

namespace proptext::lsp {

class Server {
 public:
  // The messages to send for one message received: responses and notifications, each a JSON
  // text.
  std::vector<std::string> handle(std::string_view message);

  // After the exit notification: the process's exit status (0 when shutdown came first).
  std::optional<int> exitStatus() const { return exitStatus_; }

  // Whether the live reading's failure joins the diagnostics of memo and window files.
  void setLiveDiagnostics(bool on) { live_ = on; }

 private:
  struct Reply;
  void dispatch(Reply& reply);

  std::map<std::string, Document> documents_;
  Encoding encoding_ = Encoding::Utf16;
  bool initialized_ = false;
  bool shutdown_ = false;
  bool live_ = true;
  std::optional<int> exitStatus_;
};

}  // namespace proptext::lsp

// Fuzz target: the language server's message handling. The input is a session of messages,
// split at 0x1E bytes, after an initialize; every message gets an answer the protocol allows
// (each output is JSON-RPC 2.0), and nothing else fails. Inputs that begin with "Content-Length"
// go through the base protocol's framing instead.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include "tools/proptext/lsp/server.h"
#include "tools/proptext/lsp/transport.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

void answer(proptext::lsp::Server& server, std::string_view message) {
  for (const std::string& out : server.handle(message)) {
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(out);
    } catch (const nlohmann::json::parse_error& e) {
      fault("an answer that is not JSON", out);
    }
    if (!j.is_object() || j.value("jsonrpc", "") != "2.0") fault("not JSON-RPC 2.0", out);
    const bool response = j.contains("id") && (j.contains("result") != j.contains("error"));
    const bool notification = j.contains("method") && !j.contains("id");
    if (!response && !notification) fault("neither a response nor a notification", out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  proptext::lsp::Server server;
  answer(server, R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})");
  if (bytes.starts_with("Content-Length")) {
    std::FILE* in = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (in == nullptr) return 0;
    while (const auto message = proptext::lsp::readMessage(in)) {
      answer(server, *message);
      if (server.exitStatus()) break;
    }
    std::fclose(in);
    return 0;
  }
  std::size_t at = 0;
  while (at <= bytes.size() && !server.exitStatus()) {
    const std::size_t end = std::min(bytes.find('\x1e', at), bytes.size());
    answer(server, bytes.substr(at, end - at));
    at = end + 1;
  }
  return 0;
}

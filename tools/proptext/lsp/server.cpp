// JSON-RPC over the messages of LSP: requests answered or refused with the protocol's error
// codes, notifications acted on, diagnostics published after every change.
#include "tools/proptext/lsp/server.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "tools/proptext/lsp/diagnostics.h"
#include "tools/proptext/lsp/features.h"

namespace proptext::lsp {
namespace {

using Json = nlohmann::json;

// These five are the codes of JSON-RPC itself; the one for a server not yet initialized is LSP's
// own.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;
constexpr int kSeverityError = 1;
constexpr int kSyncIncremental = 2;

// The -1 puts the message on a single line. By default the library throws on invalid UTF-8; here
// it writes a replacement character instead.
std::string dump(const Json& j) {
  // Invalid UTF-8 in what a client sent cannot go back as it came.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string errorMessage(const Json& id, int code, const std::string& message) {
  return dump({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

// Thrown by the readers of parameters below and turned into an Invalid params answer by handle().
// It does not derive from std::exception, so it needs a catch clause of its own.
struct BadParams {
  std::string what;
};

// The reference points into the message, so it may be used only while the Reply that holds the
// message lives.
const Json& member(const Json& j, const char* key) {
  if (!j.is_object()) throw BadParams{std::string("an object with \"") + key + "\" is due"};
  const auto it = j.find(key);
  if (it == j.end()) throw BadParams{std::string("\"") + key + "\" is missing"};
  return *it;
}

const std::string& stringMember(const Json& j, const char* key) {
  const Json& m = member(j, key);
  if (!m.is_string()) throw BadParams{std::string("\"") + key + "\" is not a string"};
  return m.get_ref<const std::string&>();
}

std::size_t count(const Json& j, const char* key) {
  const Json& m = member(j, key);
  // Takes whole numbers from 0 up, whether the library stores them signed or unsigned; -1 and 1.5
  // are refused before get() could convert them into some other number.
  if (!m.is_number_unsigned() && !(m.is_number_integer() && m.get<std::int64_t>() >= 0)) {
    throw BadParams{std::string("\"") + key + "\" is not a position"};
  }
  return m.get<std::size_t>();
}

// Checks only that the numbers are there and usable. Whether the line and character exist in the
// text is left to Document::offsetOf, which moves them to the nearest end.
Position positionOf(const Json& j) {
  return {count(j, "line"), count(j, "character")};
}

}  // namespace

// A JSON value's destructor frees nested values through a vector of its own, which the
// analyser counts as a throw.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct Server::Reply {
  Json message;
  // The messages to send, in order: answers and published diagnostics alike.
  std::vector<std::string> out;
  void respond(Json result) {
    out.push_back(dump({{"jsonrpc", "2.0"}, {"id", message["id"]}, {"result", std::move(result)}}));
  }
  void fail(int code, const std::string& text) {
    out.push_back(errorMessage(message["id"], code, text));
  }
};

// Takes one message and returns those to send back, perhaps none. The shape of the message is
// checked here before dispatch(), which relies on it: an object, a string as method, and params
// that are an object or an array if present.
std::vector<std::string> Server::handle(std::string_view text) {
  Reply reply;
  try {
    reply.message = Json::parse(text.begin(), text.end());
  } catch (const Json::exception&) {
    // Not JSON, or a number beyond a double's range.
    return {errorMessage(nullptr, kParseError, "Parse error")};
  }
  const Json& m = reply.message;
  // A string, a whole number or null will do as an id; a fraction, an object or an array makes the
  // request invalid. contains() comes first because a constant JSON value must not be indexed with
  // a key it lacks.
  const bool hasId = m.is_object() && m.contains("id") &&
                     (m["id"].is_string() || m["id"].is_number_integer() || m["id"].is_null());
  if (!m.is_object() || !m.contains("method") || !m["method"].is_string() ||
      (m.contains("id") && !hasId) ||
      (m.contains("params") && !m["params"].is_object() && !m["params"].is_array())) {
    // A response from the client to a request of ours would have no method; there are none.
    if (m.is_object() && !m.contains("method") && (m.contains("result") || m.contains("error"))) {
      return {};
    }
    // The id goes back when it is usable, and null otherwise, since an error must carry one.
    return {errorMessage(hasId ? m["id"] : Json(nullptr), kInvalidRequest, "Invalid Request")};
  }
  try {
    dispatch(reply);
  } catch (const BadParams& e) {
    // A notification gets no answer, not even for a failure, as the client could not match it to
    // anything.
    if (hasId) reply.fail(kInvalidParams, e.what);
  } catch (const std::exception& e) {
    if (hasId) reply.fail(kInternalError, e.what());
  }
  // The move is written out because a member of a local variable is not moved by a plain return.
  return std::move(reply.out);
}

// The tests stand in order of the session's state: exit is obeyed at any time, then nothing but
// initialize is before initialization, then nothing at all after shutdown. The methods below can
// count on a running session.
void Server::dispatch(Reply& reply) {
  const Json& m = reply.message;
  const std::string& method = m["method"].get_ref<const std::string&>();
  const bool request = m.contains("id");
  // Static, so that params can refer to it without a copy when the message has none.
  static const Json kNoParams = Json::object();
  const Json& params = m.contains("params") ? m["params"] : kNoParams;

  if (method == "exit") {
    // The status is 0 only if shutdown came before exit, as LSP asks.
    exitStatus_ = shutdown_ ? 0 : 1;
    return;
  }
  if (!initialized_ && method != "initialize") {
    if (request) reply.fail(kServerNotInitialized, "Server not initialized");
    return;
  }
  if (shutdown_) {
    if (request) reply.fail(kInvalidRequest, "Shut down: only exit is due");
    return;
  }

  // Sends the whole list for the document each time, because the client replaces the list it had;
  // an empty one clears its marks.
  const auto publish = [&](const std::string& uri) {
    const auto it = documents_.find(uri);
    Json diagnostics = Json::array();
    if (it != documents_.end()) {
      for (const Fault& f : faultsOf(it->second, live_)) {
        diagnostics.push_back({{"range", rangeOf(it->second, f.span.begin, f.span.end, encoding_)},
                               {"severity", kSeverityError},
                               {"source", "proptext"},
                               {"message", f.message}});
      }
    }
    reply.out.push_back(
        dump({{"jsonrpc", "2.0"},
              {"method", "textDocument/publishDiagnostics"},
              {"params", {{"uri", uri}, {"diagnostics", std::move(diagnostics)}}}}));
  };
  // Gives the uri within the message and the open document itself, not copies, so a change through
  // the second changes the server's text.
  const auto document = [&]() -> std::pair<const std::string&, Document&> {
    const std::string& uri = stringMember(member(params, "textDocument"), "uri");
    const auto it = documents_.find(uri);
    if (it == documents_.end()) throw BadParams{"the document is not open: " + uri};
    return {uri, it->second};
  };

  if (method == "initialize") {
    if (initialized_) {
      if (request) reply.fail(kInvalidRequest, "initialize came twice");
      return;
    }
    initialized_ = true;
    // UTF-16 is what LSP assumes when the client names no encodings.
    encoding_ = Encoding::Utf16;
    if (params.is_object() && params.contains("capabilities")) {
      // value() returns a copy, which the constant reference keeps alive to the end of this block.
      const Json& general = params["capabilities"].value("general", Json::object());
      if (general.is_object() && general.contains("positionEncodings") &&
          general["positionEncodings"].is_array()) {
        for (const Json& e : general["positionEncodings"]) {
          // UTF-8 is taken wherever it stands in the client's list, even after UTF-16.
          if (e == "utf-8") encoding_ = Encoding::Utf8;
        }
      }
    }
    // The chosen encoding has to be named in the answer, since from here on both sides count
    // characters by it.
    reply.respond({{"capabilities",
                    {{"positionEncoding", encoding_ == Encoding::Utf8 ? "utf-8" : "utf-16"},
                     {"textDocumentSync", {{"openClose", true}, {"change", kSyncIncremental}}},
                     {"documentSymbolProvider", true},
                     {"foldingRangeProvider", true},
                     {"documentFormattingProvider", true},
                     {"hoverProvider", true},
                     {"completionProvider", {{"triggerCharacters", {".", "=", " "}}}},
                     {"definitionProvider", true}}},
                   {"serverInfo", {{"name", "proptext"}}}});
    return;
  }
  if (method == "initialized") return;
  if (method == "shutdown") {
    shutdown_ = true;
    reply.respond(nullptr);
    return;
  }
  if (method == "textDocument/didOpen") {
    const Json& item = member(params, "textDocument");
    const std::string& uri = stringMember(item, "uri");
    // Opening a uri that is already open replaces its text.
    documents_.insert_or_assign(uri, Document(stringMember(item, "text")));
    publish(uri);
    return;
  }
  if (method == "textDocument/didChange") {
    auto [uri, doc] = document();
    const Json& changes = member(params, "contentChanges");
    if (!changes.is_array()) throw BadParams{"\"contentChanges\" is not an array"};
    // Each range refers to the text as the changes before it left it, so the offsets are worked
    // out inside the loop and the order must be kept.
    for (const Json& change : changes) {
      const std::string& text = stringMember(change, "text");
      // A change without a range carries the whole new text.
      if (!change.contains("range")) {
        doc = Document(text);
        continue;
      }
      const Json& range = change["range"];
      const std::size_t from = doc.offsetOf(positionOf(member(range, "start")), encoding_);
      const std::size_t to = doc.offsetOf(positionOf(member(range, "end")), encoding_);
      // A range whose end lies before its start becomes an insertion at the start: from 9 and to 4
      // give 9 and 9.
      doc.replace(from, std::max(from, to), text);
    }
    // Once, after the last change, so that the states in between are not reported.
    publish(uri);
    return;
  }
  if (method == "textDocument/didClose") {
    const std::string uri = stringMember(member(params, "textDocument"), "uri");
    documents_.erase(uri);
    // The document is gone from the map, and the empty list takes its marks out of the editor.
    reply.out.push_back(dump({{"jsonrpc", "2.0"},
                              {"method", "textDocument/publishDiagnostics"},
                              {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}}));
    return;
  }
  // Accepted without effect. A request is answered before handle() returns, so a cancellation
  // finds nothing still running.
  if (method == "textDocument/didSave" || method == "$/cancelRequest" || method == "$/setTrace" ||
      method == "workspace/didChangeConfiguration") {
    return;
  }
  if (method == "textDocument/documentSymbol") {
    reply.respond(documentSymbols(document().second, encoding_));
  } else if (method == "textDocument/foldingRange") {
    reply.respond(foldingRanges(document().second));
  } else if (method == "textDocument/formatting") {
    reply.respond(formattingEdits(document().second, encoding_));
  } else if (method == "textDocument/hover") {
    reply.respond(hover(document().second, positionOf(member(params, "position")), encoding_));
  } else if (method == "textDocument/completion") {
    reply.respond(completion(document().second, positionOf(member(params, "position")), encoding_));
  } else if (method == "textDocument/definition") {
    auto [uri, doc] = document();
    reply.respond(definition(doc, uri, positionOf(member(params, "position")), encoding_));
  } else if (request) {
    // An unknown request must be answered, while an unknown notification is dropped.
    reply.fail(kMethodNotFound, "Method not found: " + method);
  }
}

}  // namespace proptext::lsp

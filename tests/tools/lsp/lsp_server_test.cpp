// The language server's answers, request by request, exactly as they go out; and the protocol's
// errors and the order of a session.
#include "tools/proptext/lsp/server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "tools/proptext/lsp/document.h"

namespace {

using proptext::lsp::Document;
using proptext::lsp::Encoding;
using proptext::lsp::Position;
using proptext::lsp::Server;

// Ends each message with a line feed, so a call that sends nothing gives an empty string and two
// messages can't be mistaken for one.
std::string joined(const std::vector<std::string>& out) {
  std::string all;
  for (const std::string& m : out) all += m + "\n";
  return all;
}

// Turns a text into a JSON string literal. Only CR, LF, the quote and the backslash are escaped;
// other bytes go through as they are, so the UTF-8 bytes of the cases reach the server raw. A text
// with a tab or another control character would need an escape added here, since JSON doesn't
// allow them bare.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A server that has been initialized (with the encodings offered) and has the text open as
// file:///t.txt; what the opening published.
struct Session {
  Server server;
  // What didOpen made the server send, joined; the answer to initialize isn't kept.
  std::string opened;
  // The encodings are pasted between the brackets of a JSON array, so they must be empty or hold
  // literals with their own quotes, such as "\"utf-8\"". Left empty, the client offers none and
  // the columns come out in UTF-16 units.
  explicit Session(const std::string& text, const char* encodings = "") {
    // The cases with a live memo or window expect faults such as an unknown property or class,
    // which come from building the objects and not from the syntax alone.
    server.setLiveDiagnostics(true);
    server.handle(
        std::string(
            R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{"general":{"positionEncodings":[)") +
        encodings + "]}}}}");
    server.handle(R"({"jsonrpc":"2.0","method":"initialized","params":{}})");
    opened = joined(server.handle(
        R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///t.txt","languageId":"proptext","version":1,"text":)" +
        quoted(text) + "}}}"));
  }
  // Sends a request about the open document and returns the raw answer. The params text is pasted
  // right after the textDocument member, so it is either empty or begins with a comma, as at() and
  // the formatting options do. The id is fixed at 1, which result() relies on.
  std::string request(const std::string& method, const std::string& params) {
    return joined(server.handle(R"({"jsonrpc":"2.0","id":1,"method":")" + method +
                                R"(","params":{"textDocument":{"uri":"file:///t.txt"})" + params +
                                "}}"));
  }
};

// Line and character count from zero, as the protocol has them. The leading comma lets the text
// follow the textDocument member in request().
std::string at(int line, int character) {
  return R"(,"position":{"line":)" + std::to_string(line) + R"(,"character":)" +
         std::to_string(character) + "}";
}

const std::string kMemo =
    "object Memo1: TMemo\r\n  Left = 8\r\n  ScrollBars = ssBoth\r\n  Color = 33023\r\n"
    "  Lines.Strings = (\r\n    'a')\r\nend\r\n";
const std::string kWindow =
    "object Pru: TPru\r\n  ActiveControl = Button3\r\n  PopupMenu = Menu9\r\n"
    "  object Button3: TButton\r\n    Caption = 'Guardar'\r\n  end\r\nend\r\n";

// The expected text is compared byte for byte, so the members stand in the order the server writes
// them, which is alphabetical. With no items it is still a whole message with an empty list: a
// document without faults is published too, and that is what clears old marks in an editor.
std::string diagnostics(const std::string& items) {
  return R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[)" +
         items + R"(],"uri":"file:///t.txt"}})" + "\n";
}
std::string fault(int line, int from, int to, const std::string& message) {
  return R"({"message":")" + message + R"(","range":{"end":{"character":)" + std::to_string(to) +
         R"(,"line":)" + std::to_string(line) + R"(},"start":{"character":)" +
         std::to_string(from) + R"(,"line":)" + std::to_string(line) +
         R"(}},"severity":1,"source":"proptext"})";
}
// Matches answers to Session::request only, because of the fixed id 1.
std::string result(const std::string& json) {
  return R"({"id":1,"jsonrpc":"2.0","result":)" + json + "}\n";
}

TEST(LspServer, DiagnosticsOnOpen) {
  // The columns follow from the texts. In "  Left 8" the 8 is the character at 7, hence 7 to 8; in
  // "  X = 1.2.3" the number starts at 6 and is five long, hence 6 to 11. The line that is too
  // long has 6 characters before its 5000 digits, hence an end at 5006, and its range skips the
  // indentation. The accented letter at column 10 is one UTF-16 unit but two UTF-8 bytes, so the
  // same fault ends at 11 or at 12.
  const struct {
    const char* name;
    std::string text;
    // Pasted into the initialize message by Session, so a value carries its own JSON quotes.
    const char* encodings;
    std::string expected;
  } cases[] = {
      {"well formed", kMemo, "", diagnostics("")},
      {"the reader's message at the offending token", "object Memo1: TMemo\r\n  Left 8\r\nend\r\n",
       "", diagnostics(fault(1, 7, 8, "''='' expected on line 2"))},
      {"a conversion fault at its number", "object A: T\r\n  X = 1.2.3\r\nend\r\n", "",
       diagnostics(fault(1, 6, 11, "'1.2.3' is not a valid floating point value"))},
      {"a line too long: the whole line",
       "object A: T\r\n  X = 1\r\n  Y = " + std::string(5000, '1') + "\r\nend\r\n", "",
       diagnostics(fault(2, 2, 5006, "Line too long on line 3"))},
      {"a byte above 127 in UTF-16 units", "object Memo1: TMemo\r\n  Hint = '\xC3\xB3'\r\nend\r\n",
       "",
       diagnostics(fault(1, 10, 11,
                         "A character outside 7-bit ASCII: Pru reads each of its bytes as a "
                         "character of its code page; write it as a #N code (formatting "
                         "leaves the file as it is until then)"))},
      {"a byte above 127 in UTF-8 units", "object Memo1: TMemo\r\n  Hint = '\xC3\xB3'\r\nend\r\n",
       "\"utf-8\"",
       diagnostics(fault(1, 10, 12,
                         "A character outside 7-bit ASCII: Pru reads each of its bytes as a "
                         "character of its code page; write it as a #N code (formatting "
                         "leaves the file as it is until then)"))},
      {"the live memo's failure at its line",
       "object Memo1: TMemo\r\n  Left = 8\r\n  Colr = clRed\r\nend\r\n", "",
       diagnostics(fault(2, 2, 14, "Error reading Memo1.Colr: Property Colr does not exist"))},
      {"the live window's failure at the nested block",
       "object Pru: TPru\r\n  object Label1: TLabel\r\n  end\r\nend\r\n", "",
       diagnostics(fault(1, 2, 23, "Class TLabel not found"))},
      {"no live object for another class", "object L: TLabel\r\n  Colr = 1\r\nend\r\n", "",
       diagnostics("")},
  };
  // Each case gets a session of its own, so no open document or agreed encoding passes from one to
  // the next.
  for (const auto& c : cases) {
    EXPECT_EQ(Session(c.text, c.encodings).opened, c.expected) << c.name;
  }
}

TEST(LspServer, IncrementalChangesAreDiagnosedAgain) {
  Session s("object Memo1: TMemo\r\n  Left 8\r\nend\r\n");
  // "= " inserted before the 8, then the 8 replaced in two changes of one message.
  EXPECT_EQ(
      joined(s.server.handle(
          R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///t.txt","version":2},"contentChanges":[{"range":{"start":{"line":1,"character":7},"end":{"line":1,"character":7}},"text":"= "},{"range":{"start":{"line":1,"character":9},"end":{"line":1,"character":10}},"text":"x"}]}})")),
      diagnostics(fault(1, 2, 10, "Error reading Memo1.Left: Invalid property value")));
  // A change without a range replaces the whole text. The faults of the version before must go, so
  // an empty list is expected and not silence.
  EXPECT_EQ(
      joined(s.server.handle(
          R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///t.txt","version":3},"contentChanges":[{"text":"object Memo1: TMemo\r\nend\r\n"}]}})")),
      diagnostics(""));
}

// Where nothing is found the answer depends on the request: formatting gives an empty list, while
// hover and definition give null. Several texts are unfinished on purpose, since completion is
// asked while the user is still writing and must work from a text that doesn't parse.
TEST(LspServer, DocumentRequests) {
  // The positions are chosen by counting. "  ScrollBars = " is 15 long, so column 15 is where the
  // value starts; "  ReadOnly = " is 13 long, so column 13 is the end of the line with no value
  // yet. In "  Font.Style = [fsB" column 19 follows the B, and still all four elements are
  // expected: the list isn't narrowed by what has been typed. The hover's 33023 is 128 * 256 +
  // 255, with red in the low byte, hence RGB(255, 128, 0).
  const struct {
    const char* name;
    std::string text;
    std::string method;
    // What follows the textDocument member: empty, or text that begins with a comma.
    std::string params;
    std::string expected;
  } cases[] =
      {
          {"symbols: blocks as a tree, properties inside", kWindow, "textDocument/documentSymbol",
           "",
           result(
               R"([{"children":[{"detail":"Button3","kind":7,"name":"ActiveControl","range":{"end":{"character":25,"line":1},"start":{"character":2,"line":1}},"selectionRange":{"end":{"character":15,"line":1},"start":{"character":2,"line":1}}},{"detail":"Menu9","kind":7,"name":"PopupMenu","range":{"end":{"character":19,"line":2},"start":{"character":2,"line":2}},"selectionRange":{"end":{"character":11,"line":2},"start":{"character":2,"line":2}}},{"children":[{"detail":"'Guardar'","kind":7,"name":"Caption","range":{"end":{"character":23,"line":4},"start":{"character":4,"line":4}},"selectionRange":{"end":{"character":11,"line":4},"start":{"character":4,"line":4}}}],"detail":"TButton","kind":19,"name":"Button3","range":{"end":{"character":5,"line":5},"start":{"character":2,"line":3}},"selectionRange":{"end":{"character":16,"line":3},"start":{"character":9,"line":3}}}],"detail":"TPru","kind":19,"name":"Pru","range":{"end":{"character":3,"line":6},"start":{"character":0,"line":0}},"selectionRange":{"end":{"character":10,"line":0},"start":{"character":7,"line":0}}}])")},
          {"folding: blocks and values over lines", kMemo, "textDocument/foldingRange", "",
           result(R"([{"endLine":6,"startLine":0},{"endLine":5,"startLine":4}])")},
          {"formatting: the lines that change",
           "object  Memo1 : TMemo\r\n  Left=8\r\n  Top = 8\r\nend\r\n", "textDocument/formatting",
           R"(,"options":{"tabSize":2,"insertSpaces":true})",
           result(
               R"([{"newText":"object Memo1: TMemo\r\n  Left = 8\r\n","range":{"end":{"character":0,"line":2},"start":{"character":0,"line":0}}}])")},
          {"formatting: nothing for a text in the layout", kMemo, "textDocument/formatting",
           R"(,"options":{"tabSize":2,"insertSpaces":true})", result("[]")},
          {"formatting: nothing for text after the root block", "object A: T\nend\nmore\n",
           "textDocument/formatting", R"(,"options":{"tabSize":2,"insertSpaces":true})",
           result("[]")},
          {"formatting: nothing for a byte above 127", "object A: T\n  X = '\xC3\xB3'\nend\n",
           "textDocument/formatting", R"(,"options":{"tabSize":2,"insertSpaces":true})",
           result("[]")},
          {"hover: a colour's RGB", kMemo, "textDocument/hover", at(3, 3), result(R"({"contents":{"kind":"markdown","value":"**Color**: colour (integer or clXxx) (TMemo)\n\nDefault: clWindow\n\n33023: RGB(255, 128, 0), #FF8000"},"range":{"end":{"character":15,"line":3},"start":{"character":2,"line":3}}})")},
          {"hover: an enumeration's default and values", kMemo, "textDocument/hover", at(2, 3),
           result(
               R"({"contents":{"kind":"markdown","value":"**ScrollBars**: enumeration (TMemo)\n\nDefault: ssNone\n\nValues: ssNone, ssHorizontal, ssVertical, ssBoth"},"range":{"end":{"character":21,"line":2},"start":{"character":2,"line":2}}})")},
          {"hover: nothing off a property line", kMemo, "textDocument/hover", at(6, 1),
           result("null")},
          {"completion: an enumeration's values", kMemo, "textDocument/completion", at(2, 15),
           result(
               R"([{"kind":12,"label":"ssNone"},{"kind":12,"label":"ssHorizontal"},{"kind":12,"label":"ssVertical"},{"kind":12,"label":"ssBoth"}])")},
          {"completion: a boolean's values", "object Memo1: TMemo\r\n  ReadOnly = \r\nend\r\n",
           "textDocument/completion", at(1, 13),
           result(R"([{"kind":12,"label":"False"},{"kind":12,"label":"True"}])")},
          {"completion: the properties of Font.", "object Memo1: TMemo\r\n  Font.\r\nend\r\n",
           "textDocument/completion", at(1, 7),
           result(
               R"j([{"detail":"character set (integer or XXX_CHARSET)","kind":10,"label":"Charset"},{"detail":"colour (integer or clXxx)","kind":10,"label":"Color"},{"detail":"integer","kind":10,"label":"Height"},{"detail":"text","kind":10,"label":"Name"},{"detail":"enumeration","kind":10,"label":"Pitch"},{"detail":"integer","kind":10,"label":"Size"},{"detail":"set","kind":10,"label":"Style"}])j")},
          {"completion: a set's elements in a text being written",
           "object Pru: TPru\r\n  Font.Style = [fsB\r\n  object B: \r\n  end\r\nend\r\n",
           "textDocument/completion", at(1, 19),
           result(
               R"([{"kind":12,"label":"fsBold"},{"kind":12,"label":"fsItalic"},{"kind":12,"label":"fsUnderline"},{"kind":12,"label":"fsStrikeOut"}])")},
          {"completion: the classes a nested block may name",
           "object Pru: TPru\r\n  object B: \r\n  end\r\nend\r\n", "textDocument/completion",
           at(1, 12),
           result(
               R"([{"kind":7,"label":"TButton"},{"kind":7,"label":"TOpenDialog"},{"kind":7,"label":"TSaveDialog"},{"kind":7,"label":"TColorDialog"},{"kind":7,"label":"TMemo"},{"kind":7,"label":"TFontDialog"},{"kind":7,"label":"TMenuItem"}])")},
          {"completion: a reference's components", kWindow, "textDocument/completion", at(1, 18),
           result(R"([{"detail":"TButton","kind":18,"label":"Button3"}])")},
          {"definition: the referenced block", kWindow, "textDocument/definition", at(1, 20),
           result(
               R"({"range":{"end":{"character":16,"line":3},"start":{"character":9,"line":3}},"uri":"file:///t.txt"})")},
          {"definition: null where no block bears the name", kWindow, "textDocument/definition",
           at(2, 16), result("null")},
      };
  for (const auto& c : cases) {
    // No encoding is offered, so the columns in the cases are UTF-16 units. What the opening
    // published isn't looked at here.
    Session s(c.text);
    EXPECT_EQ(s.request(c.method, c.params), c.expected) << c.name;
  }
}

// One server goes through the whole session, so the order of the steps and of the table's rows
// matters: each row meets the state that the rows before it left.
TEST(LspServer, ProtocolErrorsAndTheSession) {
  // A bare server and not a Session, because the first check needs one that hasn't been
  // initialized.
  Server s;
  const auto send = [&](const std::string& m) { return joined(s.handle(m)); };
  // Before initialize a request is refused with the protocol's own code, and its id comes back so
  // that the client can match the answer.
  EXPECT_EQ(send(R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":{}})"),
            "{\"error\":{\"code\":-32002,\"message\":\"Server not "
            "initialized\"},\"id\":1,\"jsonrpc\":\"2.0\"}\n");
  // Only the encoding is looked for, so the rest of the answer can grow without breaking this
  // test. A client that names no encodings gets UTF-16, the protocol's default.
  EXPECT_NE(send(R"({"jsonrpc":"2.0","id":2,"method":"initialize","params":{"capabilities":{}}})")
                .find("\"positionEncoding\":\"utf-16\""),
            std::string::npos);
  // The error's id is the request's own when it could be read, as with 7 or "a", and null when the
  // message doesn't parse or the id is an array. An unknown request gets an error but an unknown
  // notification gets nothing, since it has no id to answer. The two malformed messages that name
  // shutdown must not take effect: the rows after them still get ordinary answers. The valid
  // shutdown has to stay next to last, because after it even a hover is refused.
  const struct {
    const char* message;
    const char* expected;
  } cases[] = {
      {"{\"jsonrpc\":",
       "{\"error\":{\"code\":-32700,\"message\":\"Parse "
       "error\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n"},
      {"",
       "{\"error\":{\"code\":-32700,\"message\":\"Parse "
       "error\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n"},
      // A number beyond a double's range does not parse either.
      {R"({"jsonrpc":"2.0","id":1E400,"method":"shutdown"})",
       "{\"error\":{\"code\":-32700,\"message\":\"Parse "
       "error\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n"},
      {"[1]",
       "{\"error\":{\"code\":-32600,\"message\":\"Invalid "
       "Request\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n"},
      {R"({"jsonrpc":"2.0","id":7})",
       "{\"error\":{\"code\":-32600,\"message\":\"Invalid "
       "Request\"},\"id\":7,\"jsonrpc\":\"2.0\"}\n"},
      {R"({"jsonrpc":"2.0","id":[1],"method":"shutdown"})",
       "{\"error\":{\"code\":-32600,\"message\":\"Invalid "
       "Request\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n"},
      {R"({"jsonrpc":"2.0","id":"a","method":"workspace/symbol","params":{}})",
       "{\"error\":{\"code\":-32601,\"message\":\"Method not found: "
       "workspace/symbol\"},\"id\":\"a\",\"jsonrpc\":\"2.0\"}\n"},
      {R"({"jsonrpc":"2.0","method":"$/unknownNotification"})", ""},
      {R"({"jsonrpc":"2.0","id":3,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///none"},"position":{"line":0,"character":0}}})",
       "{\"error\":{\"code\":-32602,\"message\":\"the document is not open: "
       "file:///none\"},\"id\":3,\"jsonrpc\":\"2.0\"}\n"},
      {R"({"jsonrpc":"2.0","id":4,"method":"initialize","params":{}})",
       "{\"error\":{\"code\":-32600,\"message\":\"initialize came "
       "twice\"},\"id\":4,\"jsonrpc\":\"2.0\"}\n"},
      {R"({"jsonrpc":"2.0","id":5,"method":"shutdown"})",
       "{\"id\":5,\"jsonrpc\":\"2.0\",\"result\":null}\n"},
      {R"({"jsonrpc":"2.0","id":6,"method":"textDocument/hover","params":{}})",
       "{\"error\":{\"code\":-32600,\"message\":\"Shut down: only exit is "
       "due\"},\"id\":6,\"jsonrpc\":\"2.0\"}\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(send(c.message), c.expected) << c.message;
  // Shutdown alone doesn't end the session; the status is there to be read only once exit has
  // come.
  EXPECT_FALSE(s.exitStatus());
  // Exit is a notification, so it gets no answer; its effect shows in the status.
  EXPECT_EQ(send(R"({"jsonrpc":"2.0","method":"exit"})"), "");
  EXPECT_EQ(s.exitStatus(), 0);

  Server early;
  // Exit without a shutdown before it counts as an abnormal end, hence 1 where the orderly session
  // gave 0.
  early.handle(R"({"jsonrpc":"2.0","method":"exit"})");
  EXPECT_EQ(early.exitStatus(), 1);
}

// Positions in both encodings, past the ends of lines and of the text, and around a character
// that UTF-16 holds as a surrogate pair.
TEST(LspDocument, PositionsInEitherEncoding) {
  Document d("ab\r\n\xF0\x9F\x98\x80x\r\n\xC3\xB3");
  EXPECT_EQ(d.lineCount(), 3u);
  // The pair counts as two UTF-16 units, so character 2 is the x at byte 8; in UTF-8 units the
  // same place is character 4.
  EXPECT_EQ(d.offsetOf({1, 2}, Encoding::Utf16), 8u);
  EXPECT_EQ(d.offsetOf({1, 1}, Encoding::Utf16), 4u);  // inside the pair: its start
  EXPECT_EQ(d.offsetOf({1, 4}, Encoding::Utf8), 8u);
  // A column past the end of a line stops before its CR LF, at 2, and doesn't run on into the next
  // line.
  EXPECT_EQ(d.offsetOf({0, 99}, Encoding::Utf16), 2u);
  // A line past the last one gives the end of the text.
  EXPECT_EQ(d.offsetOf({9, 0}, Encoding::Utf16), d.text().size());
  // Two units for the pair and one for the x make column 3.
  EXPECT_EQ(d.positionOf(9, Encoding::Utf16), (Position{1, 3}));
  EXPECT_EQ(d.positionOf(13, Encoding::Utf16), (Position{2, 1}));
  EXPECT_EQ(d.positionOf(13, Encoding::Utf8), (Position{2, 2}));
  // Takes out the four-byte character and puts in a break of a lone LF, so the text now mixes both
  // kinds of line end and gains a line.
  d.replace(4, 8, "y\n");
  EXPECT_EQ(d.text(), "ab\r\ny\nx\r\n\xC3\xB3");
  EXPECT_EQ(d.lineCount(), 4u);
  EXPECT_EQ(d.lineStart(2), 6u);
  // The x is at 6 and its CR at 7: a line's end leaves out the whole break, not just the LF.
  EXPECT_EQ(d.lineEnd(2), 7u);
}

// Edits one after another keep the lines as a document made afresh from the same text has
// them, whether the lines were indexed before the edit or not.
TEST(LspDocument, EditsKeepTheLinesOfAFreshDocument) {
  // A fixed seed gives the same edits in each run, so the number i in a failure is enough to find
  // the edit again.
  std::uint64_t state = 7;
  // Gives a number from 0 to n - 1, or 0 when n is 0. The product wraps modulo 2^64, which is
  // defined for unsigned numbers, and the high bits are used because the low bits of such a
  // generator repeat after a short period.
  const auto next = [&](std::size_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return n == 0 ? 0 : static_cast<std::size_t>((state >> 33) % n);
  };
  // The empty piece makes an edit a pure deletion. The lone LF beside CR LF, and pieces with a
  // break inside, make edits that join, split and add lines.
  const std::string pieces[] = {"", "a", "\n", "\r\n", "x\ny", "\xC3\xB3", "\n\n", "end\r\n"};
  Document d("object A: T\r\n  X = 1\r\nend\r\n");
  for (int i = 0; i < 300; ++i) {
    if (i % 3 == 0) (void)d.lineCount();  // indexed before some edits only
    // The + 1 lets an edit start at the very end of the text, which is an append.
    const std::size_t from = next(d.text().size() + 1);
    // Takes out 0 to 4 bytes but no more than are left, so the range stays within the text: from
    // 25 in the opening text of 27 bytes the length is 0, 1 or 2. An edit may begin or end between
    // a CR and its LF, where keeping the line starts right is hardest.
    const std::size_t to = from + next(std::min<std::size_t>(4, d.text().size() - from) + 1);
    d.replace(from, to, pieces[next(std::size(pieces))]);
    // The document to compare with: it has seen no edits, so its lines come from the text alone.
    const Document fresh(d.text());
    // The counts must agree before the lines are compared one by one, since the loop below asks
    // the edited document for each line of the fresh one. The check stops the test at once because
    // later edits build on the same document.
    ASSERT_EQ(d.lineCount(), fresh.lineCount()) << i;
    for (std::size_t line = 0; line < fresh.lineCount(); ++line) {
      ASSERT_EQ(d.lineStart(line), fresh.lineStart(line)) << i;
      ASSERT_EQ(d.lineEnd(line), fresh.lineEnd(line)) << i;
    }
  }
}

}  // namespace

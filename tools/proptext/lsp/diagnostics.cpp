// Finds the document's faults and where they stand: the reader says what and on which line,
// the outline which token.
#include "tools/proptext/lsp/diagnostics.h"

#include <cstdint>
#include <cstring>

#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>
#include "platform/component.h"
#include "tools/proptext/live/live_read.h"

namespace proptext::lsp {
namespace {

// A line's text without its indentation and line break.
Span lineSpan(const Document& d, std::size_t line) {
  if (line >= d.lineCount()) line = d.lineCount() - 1;
  std::size_t begin = d.lineStart(line);
  const std::size_t end = d.lineEnd(line);
  while (begin < end && (d.text()[begin] == ' ' || d.text()[begin] == '\t')) ++begin;
  return {begin, end};
}

// The token a conversion fault quotes ("'1.2.3' is not a valid floating point value"): the
// first number token that is it, with or without its type letter.
std::optional<Span> quotedToken(const Document& d, const std::string& message) {
  if (!message.starts_with('\'')) return std::nullopt;
  const std::size_t close = message.find("' is not a valid ");
  if (close == std::string::npos) return std::nullopt;
  const std::string_view quoted = std::string_view(message).substr(1, close - 1);
  for (const Token& t : tokenize(d.text())) {
    if (t.kind != TokenKind::Integer && t.kind != TokenKind::Float) continue;
    std::string_view s = std::string_view(d.text()).substr(t.span.begin, t.span.end - t.span.begin);
    if (s == quoted) return t.span;
    if (t.kind == TokenKind::Float && !s.empty() && s.substr(0, s.size() - 1) == quoted)
      return t.span;
  }
  return std::nullopt;
}

}  // namespace

std::size_t firstNonAscii(const std::string& text) {
  // Eight bytes at a time, which the compiler widens further; the byte itself found after.
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    std::uint64_t w[4];
    std::memcpy(w, data + i, sizeof w);
    if (((w[0] | w[1] | w[2] | w[3]) & kHighBits) != 0) break;
  }
  for (; i < size; ++i) {
    if (static_cast<unsigned char>(data[i]) > 127) return i;
  }
  return size;
}

std::vector<Fault> faultsOf(const Document& d, bool withLive) {
  std::vector<Fault> faults;
  const std::string& text = d.text();
  if (const std::size_t at = firstNonAscii(text); at < text.size()) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    faults.push_back({{at, end},
                      "A character outside 7-bit ASCII: Pru reads each of its bytes as a "
                      "character of its code page; write it as a #N code (formatting leaves "
                      "the file as it is until then)"});
  }
  try {
    pru::proptext::checkPropertyText(text);
  } catch (const pru::proptext::EParserError& e) {
    const std::size_t line = e.line() > 0 ? static_cast<std::size_t>(e.line() - 1) : 0;
    Span span = lineSpan(d, line);
    const Outline outline = outlineOf(text);
    if (outline.fault && d.lineOf(outline.fault->begin) == line) {
      span = *outline.fault;
      if (span.end == span.begin && span.begin < text.size()) span.end = span.begin + 1;
    }
    faults.push_back({span, e.message()});
    return faults;
  } catch (const pru::proptext::Exception& e) {
    faults.push_back({quotedToken(d, e.message()).value_or(Span{0, 0}), e.message()});
    return faults;
  }
  if (!withLive) return faults;
  // The memo's and the window's files: what the program would say on reading them.
  const std::vector<Token> head =
      tokenize(std::string_view(text).substr(0, std::min<std::size_t>(text.size(), 600)));
  std::string className;
  for (std::size_t i = 1; i < head.size() && i < 4; ++i) {
    if (head[i].kind != TokenKind::Identifier) continue;
    className = text.substr(head[i].span.begin, head[i].span.end - head[i].span.begin);
    if (i + 1 < head.size() && text[head[i + 1].span.begin] == ':') continue;
    break;
  }
  if (!platform::sameText(className, "TMemo") && !platform::sameText(className, "TPru")) {
    return faults;
  }
  if (const auto fault = live::liveReadFault(text)) {
    faults.push_back({lineSpan(d, fault->line.value_or(1) - 1), fault->message});
  }
  return faults;
}

}  // namespace proptext::lsp

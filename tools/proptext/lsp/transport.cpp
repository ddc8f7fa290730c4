// Reads and writes the base protocol's frames: header lines up to an empty line, then the
// content of the length the header gives.
#include "tools/proptext/lsp/transport.h"

#include <algorithm>
#include <charconv>

namespace proptext::lsp {
namespace {

// A header line without its CR LF; nothing at the end of the stream.
std::optional<std::string> headerLine(std::FILE* in) {
  std::string line;
  int c;
  while ((c = std::fgetc(in)) != EOF) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    line += static_cast<char>(c);
    // A header line longer than any real one: the stream is not the protocol.
    if (line.size() > 4096) return line;
  }
  if (line.empty()) return std::nullopt;
  return line;
}

bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> readMessage(std::FILE* in) {
  std::optional<std::size_t> length;
  bool any = false;
  while (true) {
    const auto line = headerLine(in);
    if (!line) return any ? std::optional<std::string>(std::string()) : std::nullopt;
    any = true;
    if (line->empty()) break;
    const std::size_t colon = line->find(':');
    if (colon == std::string::npos) continue;
    if (!sameText(std::string_view(*line).substr(0, colon), "Content-Length")) continue;
    std::string_view value = std::string_view(*line).substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error == std::errc() && end == value.data() + value.size()) length = n;
  }
  if (!length) return std::string();
  // Read as it comes rather than held for the length the header claims, so that a header
  // that lies about its size costs no more than the bytes that follow it.
  std::string content;
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  char piece[kPiece];
  while (content.size() < *length) {
    const std::size_t want = std::min(kPiece, *length - content.size());
    const std::size_t got = std::fread(piece, 1, want, in);
    content.append(piece, got);
    if (got < want) return std::nullopt;
  }
  return content;
}

bool writeMessage(std::FILE* out, std::string_view content) {
  const std::string header = "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n";
  return std::fwrite(header.data(), 1, header.size(), out) == header.size() &&
         std::fwrite(content.data(), 1, content.size(), out) == content.size() &&
         std::fflush(out) == 0;
}

}  // namespace proptext::lsp

// Lines by LF, and positions counted in the units of the encoding agreed with the client.
#include "tools/proptext/lsp/document.h"

#include <algorithm>
#include <cstring>

namespace proptext::lsp {
namespace {

// The bytes of the UTF-8 sequence a lead byte begins (1 for a stray byte) and its UTF-16
// units.
std::size_t sequenceSize(unsigned char b) {
  if (b >= 0xF0 && b < 0xF8) return 4;
  if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

Document::Document(std::string text) : text_(std::move(text)) {}

const std::vector<std::size_t>& Document::lines() const {
  if (!indexed_) {
    indexLines(0);
    indexed_ = true;
  }
  return lineStarts_;
}

// Keeps the starts of the lines before fromLine (at least the first) and finds the rest.
void Document::indexLines(std::size_t fromLine) const {
  fromLine = std::max<std::size_t>(fromLine, 1);
  lineStarts_.resize(std::min(fromLine, std::max<std::size_t>(lineStarts_.size(), 1)));
  lineStarts_[0] = 0;
  std::size_t at = lineStarts_.back();
  const char* data = text_.data();
  const std::size_t size = text_.size();
  while (at < size) {
    const void* lf = std::memchr(data + at, '\n', size - at);
    if (lf == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
    lineStarts_.push_back(at);
  }
}

std::size_t Document::lineEnd(std::size_t line) const {
  const std::vector<std::size_t>& starts = lines();
  std::size_t end = line + 1 < starts.size() ? starts[line + 1] - 1 : text_.size();
  if (line + 1 < starts.size() && end > starts[line] && text_[end - 1] == '\r') --end;
  return end;
}

std::size_t Document::lineOf(std::size_t offset) const {
  const std::vector<std::size_t>& starts = lines();
  const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
  return static_cast<std::size_t>(it - starts.begin()) - 1;
}

std::size_t Document::offsetOf(Position p, Encoding encoding) const {
  if (p.line >= lines().size()) return text_.size();
  std::size_t at = lineStarts_[p.line];
  const std::size_t end = lineEnd(p.line);
  std::size_t units = 0;
  while (at < end && units < p.character) {
    const std::size_t n = std::min(sequenceSize(static_cast<unsigned char>(text_[at])), end - at);
    units += encoding == Encoding::Utf8 ? n : (n == 4 ? 2 : 1);
    if (units > p.character) break;  // inside a surrogate pair: its start
    at += n;
  }
  return at;
}

Position Document::positionOf(std::size_t offset, Encoding encoding) const {
  offset = std::min(offset, text_.size());
  const std::size_t line = lineOf(offset);
  std::size_t at = lineStarts_[line];
  std::size_t units = 0;
  while (at < offset) {
    const std::size_t n =
        std::min(sequenceSize(static_cast<unsigned char>(text_[at])), offset - at);
    units += encoding == Encoding::Utf8 ? n : (n == 4 ? 2 : 1);
    at += n;
  }
  return {line, units};
}

void Document::replace(std::size_t from, std::size_t to, const std::string& with) {
  from = std::min(from, text_.size());
  to = std::clamp(to, from, text_.size());
  if (!indexed_) {
    text_.replace(from, to - from, with);
    return;
  }
  // Lines before the one the change begins in stay as they are.
  const std::size_t line = lineOf(from);
  text_.replace(from, to - from, with);
  indexLines(line + 1);
}

}  // namespace proptext::lsp

// An open document of the language server: its bytes as the editor sent them, its lines, and
// positions in UTF-16 or UTF-8 units.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace proptext::lsp {

enum class Encoding { Utf16, Utf8 };

struct Position {
  std::size_t line = 0;
  std::size_t character = 0;
  bool operator==(const Position&) const = default;
};

class Document {
 public:
  explicit Document(std::string text = {});

  const std::string& text() const { return text_; }
  std::size_t lineCount() const { return lines().size(); }
  std::size_t lineStart(std::size_t line) const { return lines()[line]; }
  // The end of the line's text, before its CR LF or LF.
  std::size_t lineEnd(std::size_t line) const;

  // The byte offset of a position; a character past the line's end stands for its end, a
  // line past the last for the end of the text.
  std::size_t offsetOf(Position p, Encoding encoding) const;
  Position positionOf(std::size_t offset, Encoding encoding) const;
  // The line (from 0) of a byte offset.
  std::size_t lineOf(std::size_t offset) const;

  // Replaces the bytes from `from` to `to` with the new text.
  void replace(std::size_t from, std::size_t to, const std::string& with);

 private:
  // The starts of the lines, found when first asked for: the diagnostics of a text without
  // faults need none.
  const std::vector<std::size_t>& lines() const;
  void indexLines(std::size_t fromLine) const;

  std::string text_;
  mutable std::vector<std::size_t> lineStarts_;  // lines end at LF
  mutable bool indexed_ = false;
};

}  // namespace proptext::lsp

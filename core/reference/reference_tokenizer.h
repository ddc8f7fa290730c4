// The reference reader's tokenizer: one pass over the bytes; lines are counted only for a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reader/char_classes.h"
#include "reader/parser_error.h"
#include "reader/scan.h"

namespace pru::proptext::reference {

enum class TokenKind : std::uint8_t { EndOfText, Identifier, Integer, Float, Text, Symbol };

// A token is a view into the text; the text outlives every token of it.
struct Token {
  TokenKind kind = TokenKind::EndOfText;
  char symbol = 0;        // a Symbol's byte
  std::string_view text;  // the token's bytes as they stand in the text

  bool isSymbol(char c) const { return kind == TokenKind::Symbol && symbol == c; }
  // An identifier equal to a word given in lower case, in any mix of cases.
  bool isWord(std::string_view lowerWord) const {
    if (kind != TokenKind::Identifier || text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Setting bit 5 lowers a letter; it turns no digit or underscore into a letter.
      if (static_cast<char>(text[i] | 0x20) != lowerWord[i]) return false;
    }
    return true;
  }
};

class TextTokenizer {
 public:
  explicit TextTokenizer(std::string_view text);

  const Token& token() const { return token_; }
  // The line on which the current token begins, for a message (a text may hold 2^31 LFs).
  std::int64_t line() const { return lineOf(token_.text.data()); }

  // Scans the token after the current one. The end of the text, or a NUL byte where a token
  // would begin, gives EndOfText, again on every further call.
  [[gnu::always_inline]] inline void advance();

  // Extends the current identifier over the ".Name" parts that follow it directly, as an
  // identifier value may have them (Pru.Memo1).
  void extendDottedIdentifier();

  // Reads binary data up to and including its closing brace, just after the current token
  // (the opening brace), appending the bytes to bytes, or only checking them when it is null.
  // Call advance() afterwards for the token that follows.
  void readBinary(std::string* bytes);

 private:
  // 1 and the number of LFs before p.
  std::int64_t lineOf(const char* p) const;
  [[gnu::always_inline]] inline void skipBlanks(const char*& p);
  // p has reached the start of the window at limit_: finds the windows' cuts up to p, or
  // raises "Line too long" where a window has none.
  void passWindows(const char*& p);
  [[noreturn]] void raiseLineTooLong(const char* p) const;
  const char* scanNumber(const char* p);
  const char* scanText(const char* p);

  const char* begin_;  // the start of the text
  const char* pos_;    // just after the current token
  const char* end_;    // the end of the text
  const char* limit_;  // the start of the next window whose cut is not yet found; end_ if none
  Token token_;
};

// advance() runs for every token, so it is inline here; the rarer work is in the .cpp file.

void TextTokenizer::skipBlanks(const char*& p) {
  // No token holds an LF, and a window begins after one, so only blanks run into the start
  // of the next window, where its cut is looked for.
  p = skipBlankBytes(p, end_);
  if (p >= limit_) [[unlikely]]
    passWindows(p);
}

void TextTokenizer::advance() {
  const char* p = pos_;
  skipBlanks(p);
  if (p == end_ || *p == '\0') {
    token_.kind = TokenKind::EndOfText;
    token_.text = std::string_view(p, 0);
    pos_ = p;
    return;
  }
  const char* start = p;
  const std::uint8_t cls = charClass(*p);
  if (cls & kIdentStart) {
    p = skipIdentifierBytes(p + 1, end_);
    token_.kind = TokenKind::Identifier;
  } else if ((cls & kDigit) || *p == '-') {
    p = scanNumber(p);
  } else if (*p == '\'' || *p == '#') {
    p = scanText(p);
  } else if (*p == '$') {
    ++p;
    while (p < end_ && hasClass(*p, kHexDigit)) ++p;
    token_.kind = TokenKind::Integer;
  } else {
    token_.kind = TokenKind::Symbol;
    token_.symbol = *p;
    ++p;
  }
  token_.text = std::string_view(start, static_cast<std::size_t>(p - start));
  pos_ = p;
}

}  // namespace pru::proptext::reference

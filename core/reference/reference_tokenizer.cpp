// The reference reader's tokens: identifiers, integers, floating-point numbers, texts, symbols.
#include "reference/reference_tokenizer.h"

#include <algorithm>
#include <cstring>

#include "reader/char_classes.h"
#include "reference/reference_line_window.h"

namespace pru::proptext::reference {
TextTokenizer::TextTokenizer(std::string_view text)
    : begin_(text.data()), pos_(text.data()), end_(text.data() + text.size()), limit_(begin_) {}

std::int64_t TextTokenizer::lineOf(const char* p) const {
  return 1 + std::count(begin_, p, '\n');
}

void TextTokenizer::passWindows(const char*& p) {
  while (p >= limit_ && limit_ != end_) {
    const char* next = nextWindowStart(limit_, end_);
    if (next == nullptr) {
      p = limit_;
      raiseLineTooLong(p);
    }
    limit_ = next;
  }
}

void TextTokenizer::raiseLineTooLong(const char* p) const {
  // A window that begins with an empty line fails for the line after it.
  raiseParserError(kLineTooLong, lineOf(p) + (*p == '\n' ? 1 : 0));
}

const char* TextTokenizer::scanNumber(const char* p) {
  ++p;  // the sign or the first digit
  while (p < end_ && hasClass(*p, kDigit)) ++p;
  token_.kind = TokenKind::Integer;
  if (p < end_ && hasClass(*p, kNumberChar)) {  // not a digit here: a point, E, e, + or -
    token_.kind = TokenKind::Float;
    ++p;
    while (p < end_ && hasClass(*p, kNumberChar)) ++p;
  }
  if (p < end_ && hasClass(*p, kTypeLetter)) {
    token_.kind = TokenKind::Float;
    ++p;
  }
  return p;
}

const char* TextTokenizer::scanText(const char* p) {
  const char* end = textTokenEnd(p, end_);
  if (end == nullptr) raiseParserError(kInvalidStringConstant, lineOf(p));
  token_.kind = TokenKind::Text;
  return end;
}

void TextTokenizer::extendDottedIdentifier() {
  const char* p = pos_;
  while (p < end_ && *p == '.') {
    if (p + 1 == end_ || !hasClass(p[1], kIdentStart)) {
      raiseParserError(kIdentifierExpected, line());
    }
    p = skipIdentifierBytes(p + 2, end_);
  }
  token_.text =
      std::string_view(token_.text.data(), static_cast<std::size_t>(p - token_.text.data()));
  pos_ = p;
}

void TextTokenizer::readBinary(std::string* bytes) {
  const char* p = pos_;
  // At most one byte for every two up to the closing brace.
  const void* close = std::memchr(p, '}', static_cast<std::size_t>(end_ - p));
  const char* bound = close ? static_cast<const char*>(close) : end_;
  const std::size_t start = bytes ? bytes->size() : 0;
  if (bytes) bytes->resize(start + static_cast<std::size_t>(bound - p) / 2);
  char* out = bytes ? bytes->data() + start : nullptr;
  for (;;) {
    skipBlanks(p);
    if (p == end_) raiseParserError(kInvalidBinaryValue, lineOf(p));
    if (*p == '}') break;
    // A run of pairs, as the writer puts 32 of them on a line. A pair never straddles the
    // window's cut: the byte before that is an LF.
    do {
      const int high = hexValue(*p);
      const int low = p + 1 < end_ ? hexValue(p[1]) : -1;
      if (high < 0 || low < 0) raiseParserError(kInvalidBinaryValue, lineOf(p));
      if (out) *out++ = static_cast<char>(high << 4 | low);
      p += 2;
    } while (p < end_ && hexValue(*p) >= 0);
  }
  if (bytes) bytes->resize(static_cast<std::size_t>(out - bytes->data()));
  pos_ = p + 1;
}

}  // namespace pru::proptext::reference

// Splits the text into tokens as the reader does and follows its grammar, keeping where each
// block, line and value stands; it stops at the first token the grammar does not allow.
#include "tools/proptext/lsp/outline.h"

#include <utility>

#include <pru/proptext/nested_tree.h>

namespace proptext::lsp {
namespace {

// ASCII only and independent of the locale, so a byte of a UTF-8 character never belongs to an
// identifier.
bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isHex(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// NUL is left out because it ends the text in tokenize(). Bytes above 127 are not blank whether
// char is signed or not.
bool isBlank(char c) {
  return c >= 1 && c <= 32;
}

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Recursive descent over the finished tokens, looking one token ahead. Each rule fills its part of
// the outline as it goes and returns false at the first fault; the callers then return at once,
// and what was placed so far stays for the editor to use.
class Parser {
 public:
  // tokens_ refers to the vector inside the outline, so that must be filled before the parser runs
  // and left alone while it does.
  Parser(std::string_view text, Outline& out) : text_(text), out_(out), tokens_(out.tokens) {}

  void run() {
    if (!isKeyword(0)) {
      fault();
      return;
    }
    out_.hasRoot = true;
    // Set only when the root block is complete; after a fault afterRoot keeps its 0. The token
    // behind "end" is the End token when nothing follows, and that begins at the end of the text
    // or at a NUL.
    if (block(out_.root, 0))
      out_.afterRoot = at_ < tokens_.size() ? tokens_[at_].span.begin : text_.size();
  }

 private:
  const Token& peek() const { return tokens_[at_]; }
  std::string_view word() const { return textOf(peek()); }
  std::string_view textOf(const Token& t) const {
    return text_.substr(t.span.begin, t.span.end - t.span.begin);
  }
  // One byte is enough to compare, since tokenize() makes each Symbol token a single byte long.
  bool isSymbol(char c) const {
    return peek().kind == TokenKind::Symbol && text_[peek().span.begin] == c;
  }
  // Keywords are ordinary identifiers to the tokenizer and are told apart only here, in any case
  // of letters.
  bool isKeyword(int) const {
    if (peek().kind != TokenKind::Identifier) return false;
    for (std::string_view k : {"object", "inherited", "inline"}) {
      if (sameWord(word(), k)) return true;
    }
    return false;
  }
  bool isEnd() const { return peek().kind == TokenKind::Identifier && sameWord(word(), "end"); }
  // Keeps the first fault only, and returns false so that a rule can report and give up in one
  // statement.
  bool fault() {
    if (!out_.fault) out_.fault = peek().span;
    return false;
  }
  void next() {
    // Stays on the last token, which is End, so peek() is valid however often this is called.
    if (at_ + 1 < tokens_.size()) ++at_;
  }

  // Expects to stand on the keyword. The order is fixed: header, property lines, nested blocks,
  // "end"; a property line after a nested block is a fault. The span grows with each part, so a
  // broken block still has one.
  bool block(OutlineBlock& b, int depth) {
    if (depth > pru::proptext::kMaxNesting) return fault();
    b.span.begin = peek().span.begin;
    next();
    if (peek().kind != TokenKind::Identifier) return fault();
    b.className = std::string(word());
    b.classSpan = b.nameSpan = peek().span;
    next();
    if (isSymbol(':')) {
      next();
      if (peek().kind != TokenKind::Identifier) return fault();
      // The first word was taken for the class. In "object Ok: Button" the colon shows that it was
      // the name, so it moves over; nameSpan already covers it and only classSpan changes.
      b.name = std::move(b.className);
      b.className = std::string(word());
      b.classSpan = peek().span;
      next();
    }
    b.span.end = tokens_[at_ - 1].span.end;
    if (isSymbol('[') && !index()) return false;
    while (!isKeyword(0) && !isEnd()) {
      OutlineLine line;
      const bool ok = propertyLine(line, depth);
      // Kept before the result is looked at, so a half-typed line shows in the outline. When
      // propertyLine succeeds the path is never empty, which makes back() valid below.
      if (!line.path.empty()) b.lines.push_back(std::move(line));
      if (!ok) return false;
      b.span.end = b.lines.back().span.end;
    }
    while (isKeyword(0)) {
      // The child is put in place first and filled there, so that it stays in the outline even
      // when it breaks off.
      b.children.emplace_back();
      const bool ok = block(b.children.back(), depth + 1);
      b.span.end = b.children.back().span.end;
      if (!ok) return false;
    }
    if (!isEnd()) return fault();
    b.span.end = peek().span.end;
    b.complete = true;
    next();
    return true;
  }

  // Expects to stand on "[". The number is checked for its kind and then dropped.
  bool index() {
    next();
    if (peek().kind != TokenKind::Integer) return fault();
    next();
    if (!isSymbol(']')) return fault();
    next();
    return true;
  }

  bool propertyLine(OutlineLine& line, int depth) {
    if (peek().kind != TokenKind::Identifier) return fault();
    line.pathSpan.begin = line.span.begin = peek().span.begin;
    line.path = std::string(word());
    line.pathSpan.end = line.span.end = peek().span.end;
    next();
    while (isSymbol('.')) {
      next();
      if (peek().kind != TokenKind::Identifier) return fault();
      line.path += '.';
      line.path += word();
      line.pathSpan.end = line.span.end = peek().span.end;
      next();
    }
    if (!isSymbol('=')) return fault();
    next();
    // The value lives on the heap, owned by the outline, so the pointer in the line holds while
    // the line is moved and while inner lines add values of their own.
    out_.values.push_back(std::make_unique<OutlineValue>());
    line.value = out_.values.back().get();
    const bool ok = value(*out_.values.back(), depth);
    line.span.end = line.value->span.end;
    return ok;
  }

  // The span starts as the first token alone. For bracketed values close() extends it, so one that
  // breaks off covers just its opener.
  bool value(OutlineValue& v, int depth) {
    v.kind = peek().kind;
    v.span = peek().span;
    switch (peek().kind) {
      case TokenKind::Text:
        next();
        while (isSymbol('+')) {
          next();
          if (peek().kind != TokenKind::Text) return fault();
          v.span.end = peek().span.end;
          next();
        }
        return true;
      case TokenKind::Identifier:
        v.identifier = std::string(word());
        next();
        // A point directly after the identifier, and a letter directly after the point.
        while (isSymbol('.') && peek().span.begin == v.span.end) {
          // In "Owner.Button3" the point stands at 5 and the next word must begin at 6. This is
          // stricter than a property path, where blanks may stand around the points.
          const std::size_t point = peek().span.begin;
          next();
          if (peek().kind != TokenKind::Identifier || peek().span.begin != point + 1)
            return fault();
          v.identifier += '.';
          v.identifier += word();
          v.span.end = peek().span.end;
          next();
        }
        return true;
      case TokenKind::Integer:
      case TokenKind::Float:
        next();
        return true;
      case TokenKind::Symbol:
        break;
      default:
        return fault();
    }
    const char c = text_[peek().span.begin];
    v.opener = c;
    // Only lists and collections lead to deeper calls, so only they are held to the nesting limit.
    if (depth + 1 > pru::proptext::kMaxNesting && (c == '(' || c == '<')) return fault();
    next();
    if (c == '[') {
      if (isSymbol(']')) return close(v);
      while (true) {
        if (peek().kind != TokenKind::Identifier && peek().kind != TokenKind::Integer)
          return fault();
        // A comma must be followed by another element, so "[a, b]" passes and "[a,]" is a fault.
        next();
        if (isSymbol(']')) return close(v);
        if (!isSymbol(',')) return fault();
        next();
      }
    }
    if (c == '(') {
      while (!isSymbol(')')) {
        // List items are read only to find the closing bracket and are then dropped, along with
        // any collection lines in them. At the end of the text value() reports a fault, which ends
        // the loop.
        OutlineValue item;
        if (!value(item, depth + 1)) return false;
      }
      return close(v);
    }
    if (c == '{') {
      // The tokens of binary data do not matter here: up to the closing brace.
      while (!isSymbol('}')) {
        // next() does not move past End, so without this test an unclosed brace would loop
        // forever.
        if (peek().kind == TokenKind::End) return fault();
        next();
      }
      return close(v);
    }
    if (c == '<') {
      while (!isSymbol('>')) {
        if (peek().kind != TokenKind::Identifier || !sameWord(word(), "item")) return fault();
        next();
        if (isSymbol('[') && !index()) return false;
        while (!isEnd()) {
          OutlineLine line;
          const bool ok = propertyLine(line, depth + 1);
          // The lines of all items go into the one vector, with no mark where an item ends.
          if (!line.path.empty()) v.lines.push_back(std::move(line));
          if (!ok) return false;
        }
        next();
      }
      return close(v);
    }
    return fault();
  }

  bool close(OutlineValue& v) {
    v.span.end = peek().span.end;
    next();
    return true;
  }

  std::string_view text_;
  Outline& out_;
  const std::vector<Token>& tokens_;
  std::size_t at_ = 0;
};

}  // namespace

// The result always ends with an End token of no width, at the end of the text or at the first
// NUL; the parser relies on it. Every other branch takes at least one byte, so the loop advances.
std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (true) {
    while (i < n && isBlank(text[i])) ++i;
    if (i >= n || text[i] == '\0') {
      tokens.push_back({TokenKind::End, {i, i}});
      return tokens;
    }
    const std::size_t start = i;
    const char c = text[i];
    TokenKind kind = TokenKind::Symbol;
    if (isLetter(c)) {
      while (i < n && (isLetter(text[i]) || isDigit(text[i]))) ++i;
      kind = TokenKind::Identifier;
    } else if (c == '$') {
      ++i;
      while (i < n && isHex(text[i])) ++i;
      kind = TokenKind::Integer;
    } else if (c == '-' || isDigit(c)) {
      ++i;
      while (i < n && isDigit(text[i])) ++i;
      kind = TokenKind::Integer;
      // Takes in whatever could belong to a float without checking its form, so "1.5E-3" is one
      // token and so is "1-2".
      const auto floatChar = [](char d) {
        return isDigit(d) || d == '.' || d == 'E' || d == 'e' || d == '+' || d == '-';
      };
      if (i < n && (text[i] == '.' || text[i] == 'E' || text[i] == 'e' || text[i] == '+' ||
                    text[i] == '-')) {
        while (i < n && floatChar(text[i])) ++i;
        kind = TokenKind::Float;
      }
      // A closing letter makes even a whole number a Float: "12" is an Integer, "12c" is not.
      if (i < n && std::string_view("CDScds").find(text[i]) != std::string_view::npos) {
        ++i;
        kind = TokenKind::Float;
      }
    } else if (c == '\'' || c == '#') {
      kind = TokenKind::Text;
      // Quoted parts and character codes that touch form one token, as in 'a'#13#10'b'.
      while (i < n && (text[i] == '\'' || text[i] == '#')) {
        if (text[i] == '#') {
          ++i;
          while (i < n && isDigit(text[i])) ++i;
          continue;
        }
        ++i;
        while (true) {
          // A quoted part must close on its own line. The line break is not taken into the token,
          // so reading goes on from there.
          if (i >= n || text[i] == '\r' || text[i] == '\n' || text[i] == '\0') {
            kind = TokenKind::BadText;
            break;
          }
          if (text[i] == '\'') {
            // A doubled quote is a quote within the text and does not close it: 'a''b' is one
            // part.
            if (i + 1 < n && text[i + 1] == '\'') {
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          ++i;
        }
        if (kind == TokenKind::BadText) break;
      }
    } else {
      ++i;
    }
    tokens.push_back({kind, {start, i}});
  }
}

// The outline holds offsets and strings of its own, no views, so it may outlive the text. The
// tokens come first because the parser reads them from the outline.
Outline outlineOf(std::string_view text) {
  Outline out;
  out.tokens = tokenize(text);
  Parser(text, out).run();
  return out;
}

}  // namespace proptext::lsp

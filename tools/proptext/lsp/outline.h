// Where things stand in a property text: its tokens, blocks, property lines and values as byte
// ranges, for the editor's outline, folding, hover, completion and go to definition. It follows
// the reader's grammar but only to place things: the reader decides what is well formed.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proptext::lsp {

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool contains(std::size_t at) const { return at >= begin && at <= end; }
};

enum class TokenKind { Identifier, Integer, Float, Text, Symbol, BadText, End };

struct Token {
  TokenKind kind;
  Span span;
};

// The tokens of the text as the reader splits it, up to the end of the text or a NUL byte.
std::vector<Token> tokenize(std::string_view text);

struct OutlineValue;

struct OutlineLine {
  std::string path;  // its identifiers joined by points
  Span pathSpan;
  Span span;  // from the path to the end of the value
  const OutlineValue* value = nullptr;
};

struct OutlineValue {
  char opener = 0;                  // '(' list, '<' collection, '[' set, '{' binary; 0 otherwise
  TokenKind kind = TokenKind::End;  // the first token's
  std::string identifier;           // an identifier value, dotted
  Span span;
  std::vector<OutlineLine> lines;  // a collection's items' lines, in order
};

struct OutlineBlock {
  std::string name;
  std::string className;
  Span nameSpan;  // the name, or the class where there is none
  Span classSpan;
  Span span;  // from the keyword to the end of "end" (or as far as it reads)
  std::vector<OutlineLine> lines;
  std::vector<OutlineBlock> children;
  bool complete = false;  // read up to its end
};

struct Outline {
  OutlineBlock root;
  bool hasRoot = false;
  std::optional<Span> fault;  // the token where the grammar breaks off
  std::size_t afterRoot = 0;  // where the text after the root block's end begins
  std::vector<Token> tokens;
  // Values kept apart so that lines can point at them while the vectors grow.
  std::vector<std::unique_ptr<OutlineValue>> values;
};

Outline outlineOf(std::string_view text);

}  // namespace proptext::lsp

// The reference reader: property text into a flat tree token by token, one pass over the
// bytes; or only checked, building nothing.
#include "reference/reference_reader.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "reader/char_classes.h"
#include "reader/name_limit.h"
#include "reader/number_tokens.h"
#include "reader/parser_error.h"
#include "reference/reference_tokenizer.h"
#include "tree/tree_access.h"

namespace pru::proptext::reference {
namespace {

[[gnu::always_inline]] inline bool endsBlockProperties(const Token& token) {
  switch (token.text.size()) {  // most property names have none of these lengths
    case 3:
      return token.isWord("end");
    case 6:
      return token.isWord("object") || token.isWord("inline");
    case 9:
      return token.isWord("inherited");
    default:
      return false;
  }
}

bool blockKindOf(const Token& token, BlockKind& kind) {
  if (token.isWord("object")) {
    kind = BlockKind::Object;
  } else if (token.isWord("inherited")) {
    kind = BlockKind::Inherited;
  } else if (token.isWord("inline")) {
    kind = BlockKind::Inline;
  } else {
    return false;
  }
  return true;
}

// One pass over the text. With Build, every block, line and value becomes a node of the tree;
// without, the text is only checked, with the same faults in the same order.
template <bool Build>
class TextParser {
 public:
  TextParser(std::string_view text, PropertyTree* tree)
      : tokens_(text), source_(text.data()), tree_(tree) {}

  void read() {
    tokens_.advance();
    // Its closing "end" scans exactly one more token, which must be well formed; what
    // follows that token is never looked at.
    readBlock(1);
  }

 private:
  const Token& token() const { return tokens_.token(); }

  // Opening the given level: the outermost block is level 1.
  void enterLevel(int level) const {
    if (level > kMaxNesting) raiseParserError(kNestingTooDeep, tokens_.line());
  }

  void expectIdentifier() const {
    if (token().kind != TokenKind::Identifier)
      raiseParserError(kIdentifierExpected, tokens_.line());
  }

  std::size_t offsetOf(const char* p) const { return static_cast<std::size_t>(p - source_); }

  // A new node named by a view of the text.
  std::size_t push(NodeKind kind, std::string_view name) {
    const std::size_t index = tree_.size();
    Node& n = tree_.push();
    n.flags = 0;
    n.kind = kind;
    n.data = 0;
    if (!name.empty())
      tree_.setName(index, offsetOf(name.data()), name.size(), false);
    else
      tree_.setName(index, 0, 0, false);
    return index;
  }
  Node& node(std::size_t index) { return tree_.node(index); }
  void close(std::size_t index) {
    if constexpr (Build) node(index).data = tree_.size();
  }

  // The current token is the block's keyword; afterwards the token after its "end".
  void readBlock(int level) {
    BlockKind kind{};
    if (!blockKindOf(token(), kind)) raiseParserError(kObjectExpected, tokens_.line());
    enterLevel(level);
    tokens_.advance();
    std::size_t index = 0;
    if constexpr (Build) {
      index = push(NodeKind::Block, {});
      node(index).flags =
          static_cast<std::uint8_t>(static_cast<unsigned>(kind) << PropertyTree::kBlockKindShift);
      push(NodeKind::ClassName, {});
    }
    readHeader(index);
    while (!endsBlockProperties(token())) readPropertyLine(level);
    if constexpr (Build) node(index + 1).data = tree_.size();
    while (!token().isWord("end")) readBlock(level + 1);
    close(index);
    tokens_.advance();
  }

  [[gnu::noinline]] void readHeader(std::size_t index) {
    expectIdentifier();
    std::string_view className = cutName(token().text);
    std::string_view name;
    tokens_.advance();
    if (token().isSymbol(':')) {
      tokens_.advance();
      expectIdentifier();
      name = className;
      className = cutName(token().text);
      tokens_.advance();
    }
    if constexpr (Build) {
      if (!name.empty()) tree_.setName(index, offsetOf(name.data()), name.size(), false);
      tree_.setName(index + 1, offsetOf(className.data()), className.size(), false);
    }
    if (token().isSymbol('[')) {
      const std::int64_t position = readIndex();
      if constexpr (Build) {
        if (position >= 0)
          node(push(NodeKind::Position, {})).data = static_cast<std::uint64_t>(position);
      }
    }
  }

  // "[", an integer and "]", for a header or a collection item.
  [[gnu::noinline]] std::int64_t readIndex() {
    tokens_.advance();
    if (token().kind != TokenKind::Integer) raiseParserError(kNumberExpected, tokens_.line());
    const std::int64_t index = parseIntegerToken(token().text);
    tokens_.advance();
    if (!token().isSymbol(']')) raiseParserError(kCloseBracketExpected, tokens_.line());
    tokens_.advance();
    return index;
  }

  // A path, "=" and a value; level is that of the block or collection holding the line.
  void readPropertyLine(int level) {
    expectIdentifier();
    const std::string_view first = token().text;
    tokens_.advance();
    std::string_view path = cutName(first);
    bool joined = false;
    if (token().isSymbol('.')) [[unlikely]] {
      path = readDottedPath(first, joined);
    }
    if (!token().isSymbol('=')) raiseParserError(kEqualsExpected, tokens_.line());
    tokens_.advance();
    std::size_t index = 0;
    if constexpr (Build) {
      index = tree_.size();
      Node& n = tree_.push();
      n.flags = 0;
      if (!joined) {
        tree_.setName(index, offsetOf(path.data()), path.size(), false);
      } else {  // joined from parts with blanks around the points, in the name arena
        tree_.setName(index, tree_.names().size(), path.size(), true);
        tree_.names().append(path);
      }
    }
    readValue(index, level);
  }

  // The rest of a path after its first identifier: a view of the text when no blank stands
  // around its points, else the parts joined in a scratch string. Cut to 255 characters.
  [[gnu::noinline]] std::string_view readDottedPath(std::string_view first, bool& joined) {
    const char* start = first.data();
    const char* end = first.data() + first.size();
    bool contiguous = true;
    while (token().isSymbol('.')) {
      const bool pointFollows = token().text.data() == end;
      tokens_.advance();
      expectIdentifier();
      if constexpr (Build) {
        if (contiguous && !(pointFollows && token().text.data() == end + 1)) {
          // The first blank around a point: the parts so far are joined in the scratch string.
          contiguous = false;
          path_.assign(start, static_cast<std::size_t>(end - start));
        }
        if (!contiguous && path_.size() <= kMaxNameLength) {
          path_.append(1, '.').append(token().text);
        }
      }
      end = token().text.data() + token().text.size();
      tokens_.advance();
    }
    joined = !contiguous;
    if (contiguous) return cutName(std::string_view(start, static_cast<std::size_t>(end - start)));
    return cutName(path_);
  }

  // The current token begins the value; afterwards the token after the value. Blocks, lists,
  // collections and their values recurse through here, so the rest of the work is kept out
  // of line: the frames on the recursion stay small, also under the sanitizers.
  void readValue(std::size_t index, int level) {
    const Token& first = token();
    switch (first.kind) {
      case TokenKind::Text:
        readText(index);
        return;
      case TokenKind::Identifier:
        readIdentifier(index);
        return;
      case TokenKind::Integer:
        readInteger(index);
        return;
      case TokenKind::Float:
        readFloat(index, first.text);
        tokens_.advance();
        return;
      case TokenKind::Symbol:
        switch (first.symbol) {
          case '[':
            readSet(index);
            return;
          case '(':
            readList(index, level + 1);
            return;
          case '{':
            readBinary(index);
            return;
          case '<':
            readCollection(index, level + 1);
            return;
          default:
            break;
        }
        break;
      case TokenKind::EndOfText:
        break;
    }
    raiseParserError(kInvalidPropertyValue, tokens_.line());
  }

  void setValue(std::size_t index, NodeKind kind, std::uint64_t data) {
    if constexpr (Build) {
      Node& n = node(index);
      n.kind = kind;
      n.data = data;
    }
  }

  void readInteger(std::size_t index) {
    const std::int64_t number = parseIntegerToken(token().text);
    const bool fits = number >= std::numeric_limits<std::int32_t>::min() &&
                      number <= std::numeric_limits<std::int32_t>::max();
    setValue(index, fits ? NodeKind::Integer : NodeKind::Int64, static_cast<std::uint64_t>(number));
    tokens_.advance();
  }

  // One text token, or several joined by plus signs: kept as they stand in the text, from
  // the first quote or # to the end of the last token, and decoded when the value is asked for.
  [[gnu::noinline]] void readText(std::size_t index) {
    const char* start = token().text.data();
    const char* end = start + token().text.size();
    tokens_.advance();
    while (token().isSymbol('+')) {
      tokens_.advance();
      if (token().kind != TokenKind::Text) raiseParserError(kStringExpected, tokens_.line());
      end = token().text.data() + token().text.size();
      tokens_.advance();
    }
    if constexpr (Build) {
      node(index).kind = NodeKind::Text;
      tree_.setView(index, offsetOf(start), static_cast<std::size_t>(end - start));
    }
  }

  void readIdentifier(std::size_t index) {
    tokens_.extendDottedIdentifier();
    const Token& name = token();
    if (name.isWord("true")) {
      setValue(index, NodeKind::Boolean, 1);
    } else if (name.isWord("false")) {
      setValue(index, NodeKind::Boolean, 0);
    } else if (name.isWord("nil")) {
      setValue(index, NodeKind::Nil, 0);
    } else if (name.isWord("null")) {
      setValue(index, NodeKind::Null, 0);
    } else if constexpr (Build) {
      const std::string_view cut = cutName(name.text);
      node(index).kind = NodeKind::Identifier;
      tree_.setView(index, offsetOf(cut.data()), cut.size());
    }
    tokens_.advance();
  }

  [[gnu::noinline]] void readFloat(std::size_t index, std::string_view number) {
    const FloatToken value = parseFloatToken(number);
    setValue(index, value.kind, value.bits);
  }

  [[gnu::noinline]] void readSet(std::size_t index) {
    setValue(index, NodeKind::Set, 0);
    tokens_.advance();
    if (!token().isSymbol(']')) {
      for (;;) {
        if (token().kind != TokenKind::Identifier && token().kind != TokenKind::Integer) {
          raiseParserError(kIdentifierExpected, tokens_.line());
        }
        if constexpr (Build) push(NodeKind::Member, cutName(token().text));
        tokens_.advance();
        if (token().isSymbol(']')) break;
        if (!token().isSymbol(',')) raiseParserError(kCommaExpected, tokens_.line());
        tokens_.advance();
      }
    }
    close(index);
    tokens_.advance();
  }

  [[gnu::noinline]] void readList(std::size_t index, int level) {
    enterLevel(level);
    setValue(index, NodeKind::List, 0);
    tokens_.advance();
    while (!token().isSymbol(')')) {
      std::size_t item = 0;
      if constexpr (Build) item = push(NodeKind::Null, {});
      readValue(item, level);
    }
    close(index);
    tokens_.advance();
  }

  [[gnu::noinline]] void readBinary(std::size_t index) {
    if constexpr (Build) {
      std::string& bytes = tree_.bytes();
      const std::size_t start = bytes.size();
      tokens_.readBinary(&bytes);
      node(index).kind = NodeKind::Binary;
      tree_.setView(index, start, bytes.size() - start);
    } else {
      tokens_.readBinary(nullptr);
    }
    tokens_.advance();
  }

  [[gnu::noinline]] void readCollection(std::size_t index, int level) {
    enterLevel(level);
    setValue(index, NodeKind::Collection, 0);
    tokens_.advance();
    while (!token().isSymbol('>')) {
      if (!token().isWord("item")) raiseParserError(kItemExpected, tokens_.line());
      tokens_.advance();
      if (token().isSymbol('[')) readIndex();  // accepted, and plays no part
      std::size_t item = 0;
      if constexpr (Build) item = push(NodeKind::Item, {});
      // Only "end" closes an item: its property lines have no nested blocks to give way to.
      while (!token().isWord("end")) readPropertyLine(level);
      close(item);
      tokens_.advance();
    }
    close(index);
    tokens_.advance();
  }

  TextTokenizer tokens_;
  const char* source_;
  TreeAccess tree_;
  std::string path_;  // a path with blanks around its points, joined
};

}  // namespace

const PropertyTree& TextReader::read(std::string_view text) {
  TreeAccess fill(tree_);
  fill.clear();
  fill.viewSource(text);
  try {
    TextParser<true>(text, &tree_).read();
  } catch (...) {
    fill.clear();
    throw;
  }
  return tree_;
}

PropertyTree readPropertyText(std::string&& text) {
  PropertyTree tree;
  TreeAccess(tree).keepSource(std::move(text));
  TextParser<true>(tree.source(), &tree).read();
  return tree;
}

PropertyTree readPropertyText(std::string_view text) {
  return readPropertyText(std::string(text));
}

void checkPropertyText(std::string_view text) {
  TextParser<false>(text, nullptr).read();
}

}  // namespace pru::proptext::reference

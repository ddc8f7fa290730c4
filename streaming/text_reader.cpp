// Reads property text into a tree: blocks, property lines and every form of value.
#include "streaming/text_reader.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "streaming/number_form.h"
#include "streaming/text_char_classes.h"
#include "streaming/text_number_tokens.h"
#include "streaming/text_scratch_stack.h"
#include "streaming/text_tokenizer.h"

namespace streaming {
namespace {

constexpr char kObjectExpected[] = "OBJECT expected";
constexpr char kIdentifierExpected[] = "Identifier expected";
constexpr char kNumberExpected[] = "Number expected";
constexpr char kCloseBracketExpected[] = "'']'' expected";
constexpr char kEqualsExpected[] = "''='' expected";
constexpr char kCommaExpected[] = "'','' expected";
constexpr char kInvalidPropertyValue[] = "Invalid property value";
constexpr char kStringExpected[] = "String expected";
constexpr char kItemExpected[] = "item expected";
constexpr char kNestingTooDeep[] = "Nesting too deep";

// Names, whole property paths, identifier values and set elements keep this many characters.
constexpr std::size_t kMaxNameLength = 255;

// Cuts a name to its first 255 characters. A dotted name cut just after a point loses the
// point too, so that what is kept is still a name that can be written and read again.
void cutName(std::string& name) {
  if (name.size() <= kMaxNameLength) return;
  name.resize(kMaxNameLength);
  if (name.back() == '.') name.pop_back();
}

std::string nameOf(std::string_view token) {
  std::string name(token);
  cutName(name);
  return name;
}

void assignName(std::string& name, std::string_view token) {
  name.assign(token);
  cutName(name);
}

bool endsBlockProperties(const Token& token) {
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

class TextReader {
 public:
  explicit TextReader(std::string_view text) : tokens_(text) {}

  ObjectBlock read() {
    tokens_.advance();
    ObjectBlock root;
    // Its closing "end" scans exactly one more token, which must be well formed; what
    // follows that token is never looked at.
    readBlock(root, 1);
    return root;
  }

 private:
  const Token& token() const { return tokens_.token(); }

  // Opening the given level: the outermost block is level 1.
  void enterLevel(int level) const {
    if (level > kMaxNesting) raiseParserError(kNestingTooDeep, token().line);
  }

  void expectIdentifier() const {
    if (token().kind != TokenKind::Identifier) raiseParserError(kIdentifierExpected, token().line);
  }

  // The current token is the block's keyword; afterwards the token after its "end".
  void readBlock(ObjectBlock& block, int level) {
    if (!blockKindOf(token(), block.kind)) raiseParserError(kObjectExpected, token().line);
    enterLevel(level);
    tokens_.advance();
    readHeader(block);

    const std::size_t firstLine = lines_.size();
    while (!endsBlockProperties(token())) readPropertyLine(lines_.push(), level);
    block.properties.clear();
    lines_.popInto(block.properties, firstLine);

    const std::size_t firstChild = blocks_.size();
    while (!token().isWord("end")) readBlock(blocks_.push(), level + 1);
    block.children.clear();
    blocks_.popInto(block.children, firstChild);
    tokens_.advance();
  }

  [[gnu::noinline]] void readHeader(ObjectBlock& block) {
    expectIdentifier();
    block.name.clear();
    block.position.reset();
    assignName(block.className, token().text);
    tokens_.advance();
    if (token().isSymbol(':')) {
      tokens_.advance();
      expectIdentifier();
      std::swap(block.name, block.className);
      assignName(block.className, token().text);
      tokens_.advance();
    }
    if (token().isSymbol('[')) {
      const std::int64_t index = readIndex();
      if (index >= 0) block.position = index;
    }
  }

  // "[", an integer and "]", for a header or a collection item.
  [[gnu::noinline]] std::int64_t readIndex() {
    tokens_.advance();
    if (token().kind != TokenKind::Integer) raiseParserError(kNumberExpected, token().line);
    const std::int64_t index = parseIntegerToken(token().text);
    tokens_.advance();
    if (!token().isSymbol(']')) raiseParserError(kCloseBracketExpected, token().line);
    tokens_.advance();
    return index;
  }

  // A path, "=" and a value; level is that of the block or collection holding the line.
  void readPropertyLine(PropertyLine& line, int level) {
    expectIdentifier();
    line.path.assign(token().text);
    tokens_.advance();
    while (token().isSymbol('.')) {
      tokens_.advance();
      expectIdentifier();
      if (line.path.size() <= kMaxNameLength) line.path.append(1, '.').append(token().text);
      tokens_.advance();
    }
    cutName(line.path);
    if (!token().isSymbol('=')) raiseParserError(kEqualsExpected, token().line);
    tokens_.advance();
    readValue(line.value, level);
  }

  // The current token begins the value; afterwards the token after the value. Blocks, lists,
  // collections and their values recurse through here, so the rest of the work is kept out
  // of line: the frames on the recursion stay small, also under the sanitizers.
  void readValue(Value& value, int level) {
    const Token& first = token();
    switch (first.kind) {
      case TokenKind::Text:
        readText(value);
        return;
      case TokenKind::Identifier:
        readIdentifier(value);
        return;
      case TokenKind::Integer:
        readInteger(value);
        return;
      case TokenKind::Float:
        readFloat(value, first.text);
        tokens_.advance();
        return;
      case TokenKind::Symbol:
        switch (first.symbol) {
          case '[':
            readSet(value);
            return;
          case '(':
            readList(value, level + 1);
            return;
          case '{':
            readBinary(value);
            return;
          case '<':
            readCollection(value, level + 1);
            return;
          default:
            break;
        }
        break;
      case TokenKind::EndOfText:
        break;
    }
    raiseParserError(kInvalidPropertyValue, first.line);
  }

  [[gnu::noinline]] void readInteger(Value& value) {
    const std::int64_t number = parseIntegerToken(token().text);
    if (number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
      value.v.emplace<Integer>(Integer{static_cast<std::int32_t>(number)});
    } else {
      value.v.emplace<Int64>(Int64{number});
    }
    tokens_.advance();
  }

  // One text token, or several joined by plus signs.
  [[gnu::noinline]] void readText(Value& value) {
    parts_.clear();
    std::size_t length = token().length;
    parts_.push_back(token());
    tokens_.advance();
    while (token().isSymbol('+')) {
      tokens_.advance();
      if (token().kind != TokenKind::Text) raiseParserError(kStringExpected, token().line);
      length += token().length;
      parts_.push_back(token());
      tokens_.advance();
    }
    std::u16string& chars = value.v.emplace<Text>().chars;
    chars.resize(length);
    char16_t* out = chars.data();
    for (const Token& part : parts_) out = tokens_.decodeText(part, out);
  }

  [[gnu::noinline]] void readIdentifier(Value& value) {
    tokens_.extendDottedIdentifier();
    const Token& name = token();
    if (name.isWord("true")) {
      value.v.emplace<Boolean>(Boolean{true});
    } else if (name.isWord("false")) {
      value.v.emplace<Boolean>(Boolean{false});
    } else if (name.isWord("nil")) {
      value.v.emplace<Nil>();
    } else if (name.isWord("null")) {
      value.v.emplace<Null>();
    } else {
      assignName(value.v.emplace<Identifier>().name, name.text);
    }
    tokens_.advance();
  }

  [[gnu::noinline]] static void readFloat(Value& value, std::string_view number) {
    const char last = number.back();
    if (!hasClass(last, kTypeLetter)) {
      value.v.emplace<Float>(Float{parseNumber(number)});
      return;
    }
    number.remove_suffix(1);
    switch (last) {
      case 'C':
      case 'c':
        value.v.emplace<Currency>(Currency{parseCurrencyToken(number)});
        break;
      case 'D':
      case 'd':
        value.v.emplace<DateTime>(DateTime{parseNumber(number)});
        break;
      default:  // S or s
        value.v.emplace<Single>(Single{parseSingleToken(number)});
        break;
    }
  }

  [[gnu::noinline]] void readSet(Value& value) {
    members_.clear();
    tokens_.advance();
    if (!token().isSymbol(']')) {
      for (;;) {
        if (token().kind != TokenKind::Identifier && token().kind != TokenKind::Integer) {
          raiseParserError(kIdentifierExpected, token().line);
        }
        members_.push_back(token().text);
        tokens_.advance();
        if (token().isSymbol(']')) break;
        if (!token().isSymbol(',')) raiseParserError(kCommaExpected, token().line);
        tokens_.advance();
      }
    }
    std::vector<std::string>& members = value.v.emplace<Set>().members;
    members.reserve(members_.size());
    for (std::string_view member : members_) members.push_back(nameOf(member));
    tokens_.advance();
  }

  [[gnu::noinline]] void readList(Value& value, int level) {
    enterLevel(level);
    tokens_.advance();
    const std::size_t first = values_.size();
    while (!token().isSymbol(')')) readValue(values_.push(), level);
    values_.popInto(value.v.emplace<List>().items, first);
    tokens_.advance();
  }

  [[gnu::noinline]] void readBinary(Value& value) {
    tokens_.readBinary(value.v.emplace<Binary>().bytes);
    tokens_.advance();
  }

  [[gnu::noinline]] void readCollection(Value& value, int level) {
    enterLevel(level);
    tokens_.advance();
    const std::size_t first = items_.size();
    while (!token().isSymbol('>')) {
      if (!token().isWord("item")) raiseParserError(kItemExpected, token().line);
      tokens_.advance();
      if (token().isSymbol('[')) readIndex();  // accepted, and plays no part
      // Only "end" closes an item: its property lines have no nested blocks to give way to.
      CollectionItem& item = items_.push();
      const std::size_t firstLine = lines_.size();
      while (!token().isWord("end")) readPropertyLine(lines_.push(), level);
      item.properties.clear();
      lines_.popInto(item.properties, firstLine);
      tokens_.advance();
    }
    items_.popInto(value.v.emplace<Collection>().items, first);
    tokens_.advance();
  }

  TextTokenizer tokens_;
  ScratchStack<PropertyLine> lines_;
  ScratchStack<ObjectBlock> blocks_;
  ScratchStack<Value> values_;
  ScratchStack<CollectionItem> items_;
  std::vector<Token> parts_;               // the text tokens of one text value
  std::vector<std::string_view> members_;  // the elements of one set
};

}  // namespace

ObjectBlock readPropertyText(std::string_view text) {
  return TextReader(text).read();
}

}  // namespace streaming

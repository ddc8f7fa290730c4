// Reads property text into a flat tree, or only checks it: the second stage, one state machine
// that walks the token starts found by the first stage (TokenIndex) and reads each token from
// its first byte, with the place in the index and the current token kept in registers.
#include <pru/proptext/reader.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <pru/proptext/exception.h>

#include "reader/char_classes.h"
#include "reader/hex_run.h"
#include "reader/identifier_end.h"
#include "reader/index_cursor.h"
#include "reader/line_feeds.h"
#include "reader/name_limit.h"
#include "reader/number_tokens.h"
#include "reader/parser_error.h"
#include "reader/scan.h"
#include "reader/short_integer.h"
#include "reader/stages.h"
#include "reader/words.h"
#include "tree/tree_access.h"

namespace pru::proptext {
namespace {

// What a token is, by its first byte.
enum class Start : std::uint8_t { Symbol, Identifier, Number, Hex, Text, End };

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> table{};
  table[0] = Start::End;  // a NUL where a token would begin ends the text
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = Start::Identifier;
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = Start::Identifier;
  table['_'] = Start::Identifier;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = Start::Number;
  table['-'] = Start::Number;
  table['$'] = Start::Hex;
  table['\''] = Start::Text;
  table['#'] = Start::Text;
  return table;
}();

// The current token: where it begins and what its first byte makes it. At the end of the
// text, `at` is the end and `start` End.
struct Token {
  const char* at;
  Start start;

  bool isSymbol(char c) const { return start == Start::Symbol && *at == c; }
};

Token tokenAt(const char* p) {
  return {p, kStarts[static_cast<unsigned char>(*p)]};
}

constexpr std::uint64_t kEnd = wordOf("end");
constexpr std::uint64_t kObject = wordOf("object");
constexpr std::uint64_t kInline = wordOf("inline");
constexpr std::uint64_t kInherite = wordOf("inherite");  // and a ninth letter d
constexpr std::uint64_t kItem = wordOf("item");
constexpr std::uint64_t kTrue = wordOf("true");
constexpr std::uint64_t kFalse = wordOf("false");
constexpr std::uint64_t kNil = wordOf("nil");
constexpr std::uint64_t kNull = wordOf("null");

// The words that open and close blocks and collection items.
enum class Keyword : std::uint8_t { None, End, Object, Inline, Inherited };

// An identifier of n bytes at p whose lower-case word is `word`.
struct Word {
  const char* at;
  std::size_t size;
  std::uint64_t word;

  bool isInherited() const { return size == 9 && word == kInherite && (at[8] | 0x20) == 'd'; }
  Keyword keyword() const {
    if (word == kEnd) return Keyword::End;
    if (word == kObject) return Keyword::Object;
    if (word == kInline) return Keyword::Inline;
    if (isInherited()) return Keyword::Inherited;
    return Keyword::None;
  }
};

// A number token: decimal digits, maybe going on as a floating-point number, or $ and
// hexadecimal digits; with the value of its decimal digits, gathered as it is scanned.
struct NumberToken {
  const char* end;
  bool isFloat;
  std::uint64_t digits;
};

// The name of a node that is written once its value is read, in one go: a property line's
// path (in the text, or joined in the name arena) or nothing, for a list's item.
struct Name {
  std::size_t offset;
  std::size_t size;
  bool inArena;
};

// What the reader is inside of, innermost last. Blocks, lists and collections are levels of
// nesting; a collection's item is not.
enum class Frame : std::uint8_t { Block, List, Collection, Item };

struct Open {
  Frame frame;
  std::size_t node;
};

template <bool Build>
class TextParser {
 public:
  TextParser(std::string_view text, TokenIndex& index, PropertyTree* tree)
      : begin_(text.data()), end_(text.data() + text.size()), index_(index), tree_(tree) {
    index_.start(text);
  }

  void read();
  // After read(): where the first token after the root block's "end" begins, the text's end
  // when none follows.
  std::size_t rootEnd() const { return rootEnd_; }

 private:
  // ---- Walking the index ----------------------------------------------------------------

  // The next token start. The index holds them all but those that a number token ends in
  // the middle of a run (12abc), which afterNumber adds.
  [[gnu::always_inline]] Token next(IndexCursor& c) const {
    const char* p = c.base + *c.next++;
    if (p >= c.stop) [[unlikely]]
      return nextInNextChunk(c);
    return tokenAt(p);
  }

  struct Moved {
    IndexCursor cursor;
    Token token;
  };

  // The cursor goes through here by value, so that the walk keeps it in registers.
  [[gnu::always_inline]] Token nextInNextChunk(IndexCursor& c) const {
    const Moved moved = fromNextChunk(c);
    c = moved.cursor;
    return moved.token;
  }

  [[gnu::noinline]] Moved fromNextChunk(IndexCursor c) const {
    for (;;) {
      if (index_.finished()) {
        --c.next;  // on the closing entry, for good
        if (const char* at = index_.lineTooLongAt()) raiseLineTooLong(at);
        return {c, {end_, Start::End}};
      }
      index_.indexNextChunk();
      c = IndexCursor::of(index_);
      const char* p = c.base + *c.next++;
      if (p < c.stop) return {c, tokenAt(p)};
    }
  }

  // Passes the index entries below e, which lie inside a token just read; never the entry
  // that closes the index, so that a window without a cut is met only when a token is read.
  [[gnu::noinline]] IndexCursor skipBelow(IndexCursor c, const char* e) const {
    for (;;) {
      const char* p = c.base + *c.next;
      if (p >= c.stop) {
        if (c.stop >= e || index_.finished()) return c;
        index_.indexNextChunk();
        c = IndexCursor::of(index_);
        continue;
      }
      if (p >= e) return c;
      ++c.next;
    }
  }

  // After a token that may hold further token starts (a dotted identifier value).
  Token nextPast(IndexCursor& c, const char* e) const {
    c = skipBelow(c, e);
    return next(c);
  }

  // After a number token ending at e: a letter, digit or underscore there begins the next
  // token (12abc, $FFx, 1.5s2), which the index does not hold.
  Token afterNumber(IndexCursor& c, const char* e) const {
    if (e < end_ && hasClass(*e, kIdentChar)) [[unlikely]] {
      c = skipBelow(c, e + 1);  // an entry at e too (1.abc), the token read here
      return tokenAt(e);
    }
    return nextPast(c, e);
  }

  // ---- Faults ---------------------------------------------------------------------------

  // The line, column and offset of byte p.
  TextPosition positionOf(const char* p) const {
    const char* lineStart = begin_;
    if (const char* feed = lastLineFeed(begin_, p)) lineStart = feed + 1;
    return {1 + countLineFeeds(begin_, p), 1 + (p - lineStart), offsetOf(p)};
  }

  // A fault found at token t. A text token there is checked first: an unclosed quoted part
  // is the fault found as the token is read, before any other.
  [[noreturn]] [[gnu::noinline, gnu::cold]] void fail(Token t, std::string_view fault) const {
    if (t.start == Start::Text) scanTextEnd(t.at);
    raiseParserError(fault, positionOf(t.at));
  }

  [[noreturn]] [[gnu::noinline, gnu::cold]] void raiseLineTooLong(const char* at) const {
    // A window that begins with an empty line fails for the line after it.
    raiseParserError(kLineTooLong, positionOf(*at == '\n' && at + 1 <= end_ ? at + 1 : at));
  }

  [[noreturn]] [[gnu::noinline, gnu::cold]] void failBinary(const char* at) const {
    raiseParserError(kInvalidBinaryValue, positionOf(at));
  }

  // A number token at `at` that does not convert: the same error, with its place.
  [[noreturn]] [[gnu::noinline, gnu::cold]] void failNumber(const EConvertError& e,
                                                            const char* at) const {
    throw EConvertError(e.message(), positionOf(at));
  }

  // ---- Token ends -----------------------------------------------------------------------

  // The lower-case word of the identifier of n bytes at p.
  [[gnu::always_inline]] std::uint64_t wordOfIdentifier(const char* p, std::size_t n) const {
    if (end_ - p >= 8) [[likely]]
      return lowerWord(p, n);
    char bytes[8] = {};
    std::memcpy(bytes, p, n);  // fewer than eight bytes are left
    return lowerWord(bytes, n);
  }

  // The keyword that the identifier at p is, if any, told without finding where it ends: by
  // the word's bytes and a byte after them that no identifier holds, where ten bytes are left;
  // near the end of the text by the identifier as a word.
  [[gnu::always_inline]] Keyword keywordAt(const IndexCursor& c, const char* p) const {
    if (end_ - p < 10) [[unlikely]]
      return wordAt(c, p).keyword();
    const std::uint64_t word = lowerBytes(p);
    const auto after = [p](int i) { return !hasClass(p[i], kIdentChar); };
    if (firstBytes(word, 3) == kEnd && after(3)) return Keyword::End;
    const std::uint64_t six = firstBytes(word, 6);
    if (six == kObject && after(6)) return Keyword::Object;
    if (six == kInline && after(6)) return Keyword::Inline;
    if (word == kInherite && (p[8] | 0x20) == 'd' && after(9)) return Keyword::Inherited;
    return Keyword::None;
  }

  // Whether the text token at t is whole, for the check, which needs not where it ends: the
  // next token start after it comes at or before the first broken quoted part, if in this
  // chunk; else as textEnd finds it.
  [[gnu::always_inline]] void checkText(const IndexCursor& c, Token t) const {
    const char* after = c.base + *c.next;
    if (after >= c.stop || after > index_.firstBadQuote()) [[unlikely]]
      textEnd(c, t.at);
  }

  // The end of the identifier at first, from the token start t that follows it: with one blank
  // or none between them, as the writer puts a path and its equals sign, the byte before t
  // tells; else the run ends do.
  [[gnu::always_inline]] const char* nameEnd(const IndexCursor& c, const char* first,
                                             Token t) const {
    const char* next = t.at;
    if (hasClass(next[-1], kIdentChar)) return next;
    if (hasClass(next[-1], kBlank) && next - 2 >= first && hasClass(next[-2], kIdentChar))
      return next - 1;
    return identEnd(c, first);
  }

  // The identifier at p as a word, its end found.
  [[gnu::always_inline]] Word wordAt(const IndexCursor& c, const char* p) const {
    const auto n = static_cast<std::size_t>(identEnd(c, p) - p);
    return {p, n, wordOfIdentifier(p, n)};
  }

  // The end of the identifier in which p lies.
  [[gnu::always_inline]] const char* identEnd(const IndexCursor& c, const char* p) const {
    const char* end = c.runEndAfter(p);
    return end != nullptr ? end : identifierEnd(p + 1, end_);
  }

  // The end of the text token at p, quoted parts and # codes with nothing between them; or
  // EParserError "Invalid string constant" where a quoted part is not closed on its line.
  [[gnu::always_inline]] const char* textEnd(const IndexCursor& c, const char* p) const {
    const char* end = c.runEndAfter(p);
    if (end != nullptr && end <= index_.firstBadQuote()) [[likely]]
      return end;
    return scanTextEnd(p);
  }

  [[gnu::noinline]] const char* scanTextEnd(const char* p) const {
    const char* end = textTokenEnd(p, end_);
    if (end == nullptr) raiseParserError(kInvalidStringConstant, positionOf(p));
    return end;
  }

  // The number token at t, a decimal number (a digit or a minus sign first) or $ and hex
  // digits.
  NumberToken scanNumber(Token t) const {
    const char* p = t.at;
    if (t.start == Start::Hex) {
      ++p;
      while (p < end_ && hasClass(*p, kHexDigit)) ++p;
      return {p, false, 0};
    }
    std::uint64_t value = 0;
    if (*p != '-') value = static_cast<std::uint64_t>(*p - '0');
    ++p;
    while (p < end_ && hasClass(*p, kDigit)) {
      value = value * 10 + static_cast<std::uint64_t>(*p - '0');
      ++p;
    }
    bool isFloat = false;
    if (p < end_ && hasClass(*p, kNumberChar)) {  // not a digit here: a point, E, e, + or -
      isFloat = true;
      ++p;
      while (p < end_ && hasClass(*p, kNumberChar)) ++p;
    }
    if (p < end_ && hasClass(*p, kTypeLetter)) {
      isFloat = true;
      ++p;
    }
    return {p, isFloat, value};
  }

  // The value of an integer token (not a floating-point one), or EConvertError.
  std::int64_t integerValue(Token t, const NumberToken& number) const {
    const auto size = static_cast<std::size_t>(number.end - t.at);
    const bool negative = *t.at == '-';
    const std::size_t digits = size - (negative ? 1 : 0);
    // Up to 18 decimal digits cannot overflow; the rest, hex and a sign alone, is converted
    // with every check.
    if (t.start == Start::Number && digits > 0 && digits <= 18) {
      const auto value = static_cast<std::int64_t>(number.digits);
      return negative ? -value : value;
    }
    return parseIntegerToken(std::string_view(t.at, size));
  }

  // A decimal integer of one to seven digits, as most are, that ends where the next token
  // start follows: its end and value; or nullptr for scanNumber to read it.
  [[gnu::always_inline]] const char* shortInteger(Token t, std::int64_t& value) const {
    const bool negative = *t.at == '-';
    const char* digits = t.at + (negative ? 1 : 0);
    if (end_ - digits < 9) return nullptr;  // the eight bytes read and the one after the digits
    const ShortDecimal number = shortDecimal(digits);
    if (number.digits == 0) return nullptr;
    const char* end = digits + number.digits;
    // Not a floating-point number, and no identifier directly after it (12abc).
    if (hasClass(*end, kNumberChar | kIdentChar)) return nullptr;
    value = negative ? -static_cast<std::int64_t>(number.value)
                     : static_cast<std::int64_t>(number.value);
    return end;
  }

  // ---- The tree -------------------------------------------------------------------------

  std::size_t offsetOf(const char* p) const { return static_cast<std::size_t>(p - begin_); }

  // The nodes are written through a room that the walk keeps in registers (Room), counted
  // by the store only at the end, rather than pushed one by one.
  using Room = TreeAccess::Room;

  [[gnu::always_inline]] Node& nextNode(Room& out) {
    if (out.next == out.end) [[unlikely]] {
      tree_.appended(out.next);
      out = tree_.room();
    }
    return *out.next++;
  }
  // The number of nodes written so far.
  std::size_t written(const Room& out) const { return tree_.indexIn(out.next); }
  std::size_t indexOf(const Node& n) const { return tree_.indexIn(&n); }

  // A new node, named by a view of the text (or by nothing).
  [[gnu::always_inline]] Node& push(Room& out, NodeKind kind, std::string_view name = {}) {
    Node& n = nextNode(out);
    n.flags = 0;
    n.kind = kind;
    n.data = 0;
    tree_.setName(n, name.empty() ? 0 : offsetOf(name.data()), name.size(), false);
    return n;
  }
  // Where the descendants of node `index` end: here.
  void close(const Room& out, std::size_t index) {
    if constexpr (Build) tree_.node(index).data = written(out);
  }
  // The node named `name` with its value.
  [[gnu::always_inline]] Node& emit(Room& out, Name name, NodeKind kind, std::uint64_t data) {
    Node& n = nextNode(out);
    n.flags = 0;
    n.kind = kind;
    n.data = data;
    tree_.setName(n, name.offset, name.size, name.inArena);
    return n;
  }
  // The node named `name` viewing bytes [offset, offset + size) of the text or an arena.
  void emitView(Room& out, Name name, NodeKind kind, std::size_t offset, std::size_t size) {
    tree_.setView(emit(out, name, kind, 0), offset, size);
  }
  void setValue(Room& out, Name name, NodeKind kind, std::uint64_t data) {
    if constexpr (Build) emit(out, name, kind, data);
  }
  // A node whose descendants follow: returns its index, to be closed.
  std::size_t open(Room& out, Name name, NodeKind kind) {
    if constexpr (Build) return indexOf(emit(out, name, kind, 0));
    return 0;
  }
  void setView(Room& out, Name name, NodeKind kind, const char* from, const char* to) {
    if constexpr (Build) {
      emitView(out, name, kind, offsetOf(from), static_cast<std::size_t>(to - from));
    }
  }

  // ---- The rarer parts, out of the walk -------------------------------------------------

  // The header after the keyword at t: a class name, or a name, ":" and a class name, then
  // maybe "[", an integer and "]". The block's node is at index `block`, its class's right
  // after it, perhaps in the tree's last chunk but one.
  [[gnu::always_inline]] Moved readHeader(IndexCursor c, Token t, Room& out, std::size_t block) {
    if (t.start != Start::Identifier) fail(t, kIdentifierExpected);
    std::string_view classView(t.at, static_cast<std::size_t>(identEnd(c, t.at) - t.at));
    std::string_view name;
    t = next(c);
    if (t.isSymbol(':')) {
      t = next(c);
      if (t.start != Start::Identifier) fail(t, kIdentifierExpected);
      name = classView;
      classView = std::string_view(t.at, static_cast<std::size_t>(identEnd(c, t.at) - t.at));
      t = next(c);
    }
    if constexpr (Build) {
      name = cutName(name);
      classView = cutName(classView);
      if (!name.empty()) tree_.setName(block, offsetOf(name.data()), name.size(), false);
      tree_.setName(block + 1, offsetOf(classView.data()), classView.size(), false);
    }
    if (t.isSymbol('[')) {
      std::int64_t position = 0;
      const Moved after = readIndex(c, t, position);
      if constexpr (Build) {
        if (position >= 0)
          push(out, NodeKind::Position).data = static_cast<std::uint64_t>(position);
      }
      return after;
    }
    return {c, t};
  }

  // "[" at t, an integer and "]", for a header or a collection item.
  [[gnu::noinline]] Moved readIndex(IndexCursor c, Token t, std::int64_t& index) const {
    t = next(c);
    if (t.start != Start::Number && t.start != Start::Hex) fail(t, kNumberExpected);
    const NumberToken number = scanNumber(t);
    if (number.isFloat) fail(t, kNumberExpected);
    try {
      index = integerValue(t, number);
    } catch (const EConvertError& e) {
      failNumber(e, t.at);
    }
    t = afterNumber(c, number.end);
    if (!t.isSymbol(']')) fail(t, kCloseBracketExpected);
    t = next(c);
    return {c, t};
  }

  // The rest of a path after its first identifier [start, end), t the point after it: a view
  // of the text when no blank stands around its points, else the parts joined in a scratch
  // string. Cut to 255 characters. In the walk, as Font.Name is common.
  [[gnu::always_inline]] std::string_view readDottedPath(IndexCursor& c, Token& t,
                                                         const char* start, const char* end,
                                                         bool& joined) {
    bool contiguous = true;
    while (t.isSymbol('.')) {
      const bool pointFollows = t.at == end;
      t = next(c);
      if (t.start != Start::Identifier) fail(t, kIdentifierExpected);
      if constexpr (Build) {
        const char* partEnd = identEnd(c, t.at);
        if (contiguous && !(pointFollows && t.at == end + 1)) {
          // The first blank around a point: the parts so far are joined in the scratch string.
          contiguous = false;
          path_.assign(start, static_cast<std::size_t>(end - start));
        }
        if (!contiguous && path_.size() <= kMaxNameLength) {
          path_.append(1, '.').append(t.at, static_cast<std::size_t>(partEnd - t.at));
        }
        end = partEnd;
      }
      t = next(c);
    }
    joined = !contiguous;
    return contiguous ? cutName(std::string_view(start, static_cast<std::size_t>(end - start)))
                      : cutName(path_);
  }

  // A number value at t that is not a short integer: its kind and bits, for the walk to write.
  struct NumberValue {
    Moved moved;
    FloatToken value;
  };
  [[gnu::noinline]] NumberValue readNumber(IndexCursor c, Token t) const {
    const NumberToken number = scanNumber(t);
    FloatToken value;
    try {
      value =
          number.isFloat
              ? parseFloatToken(std::string_view(t.at, static_cast<std::size_t>(number.end - t.at)))
              : integerNode(integerValue(t, number));
    } catch (const EConvertError& e) {
      failNumber(e, t.at);
    }
    t = afterNumber(c, number.end);
    return {{c, t}, value};
  }

  static FloatToken integerNode(std::int64_t value) {
    const bool fits = value >= std::numeric_limits<std::int32_t>::min() &&
                      value <= std::numeric_limits<std::int32_t>::max();
    return {fits ? NodeKind::Integer : NodeKind::Int64, static_cast<std::uint64_t>(value)};
  }

  // An identifier value at t with ".Name" parts directly after it (Pru.Memo1), up to end.
  [[gnu::noinline]] const char* dottedIdentifierEnd(IndexCursor c, Token t, const char* end) const {
    while (end < end_ && *end == '.') {
      if (end + 1 == end_ || !hasClass(end[1], kIdentStart)) fail(t, kIdentifierExpected);
      end = identEnd(c, end + 1);
    }
    return end;
  }

  // "[" at t, elements and "]". In the walk, as sets are common.
  [[gnu::always_inline]] void readSet(IndexCursor& c, Token& t, Room& out, Name name) {
    const std::size_t set = open(out, name, NodeKind::Set);
    t = next(c);
    if (!t.isSymbol(']')) {
      for (;;) {
        if (t.start == Start::Identifier) {
          const char* e = identEnd(c, t.at);
          if constexpr (Build)
            push(out, NodeKind::Member,
                 cutName(std::string_view(t.at, static_cast<std::size_t>(e - t.at))));
          t = next(c);
        } else if (t.start == Start::Number || t.start == Start::Hex) {
          const NumberToken number = scanNumber(t);
          if (number.isFloat) fail(t, kIdentifierExpected);
          if constexpr (Build) {
            push(out, NodeKind::Member,
                 cutName(std::string_view(t.at, static_cast<std::size_t>(number.end - t.at))));
          }
          t = afterNumber(c, number.end);
        } else {
          fail(t, kIdentifierExpected);
        }
        if (t.isSymbol(']')) break;
        if (!t.isSymbol(',')) fail(t, kCommaExpected);
        t = next(c);
      }
    }
    close(out, set);
    t = next(c);
  }

  // "{" at t, pairs of hex digits and "}"; blanks and line breaks between pairs. Each run of
  // pairs begins at a token start, so the index leads from run to run.
  struct BinaryValue {
    Moved moved;
    std::size_t offset;  // in the byte arena
    std::size_t size;
  };
  [[gnu::noinline]] BinaryValue readBinary(IndexCursor c, Token t) {
    char* out = nullptr;
    std::size_t start = 0;
    if constexpr (Build) {
      // At most one byte for every two up to the closing brace.
      std::string& bytes = tree_.bytes();
      const char* from = t.at + 1;
      const void* brace = std::memchr(from, '}', static_cast<std::size_t>(end_ - from));
      const char* bound = brace ? static_cast<const char*>(brace) : end_;
      start = bytes.size();
      bytes.resize(start + static_cast<std::size_t>(bound - from) / 2);
      out = bytes.data() + start;
    }
    for (;;) {
      t = next(c);
      if (t.start == Start::End) failBinary(t.at);
      if (*t.at == '}') break;
      const char* p = t.at;
      const char* run = hexRunEnd(p, end_);
      // Pairs from p: a run of no digits or of an odd number fails at its last pair.
      if (run == p) failBinary(p);
      if ((run - p) & 1) failBinary(run - 1);
      if constexpr (Build) out = decodeHexPairs(p, run, out);
      if (run < end_ && !hasClass(*run, kBlank) && *run != '}') failBinary(run);
    }
    std::size_t size = 0;
    if constexpr (Build) {
      std::string& bytes = tree_.bytes();
      bytes.resize(static_cast<std::size_t>(out - bytes.data()));
      size = bytes.size() - start;
    }
    t = next(c);
    return {{c, t}, start, size};
  }

  // A property line's name, its path.
  Name lineName(std::string_view path, bool joined) {
    if (!joined) return {offsetOf(path.data()), path.size(), false};
    // Joined from parts with blanks around the points, in the name arena.
    const std::size_t offset = tree_.names().size();
    tree_.names().append(path);
    return {offset, path.size(), true};
  }

  const char* begin_;
  const char* end_;
  std::size_t rootEnd_ = 0;
  TokenIndex& index_;
  TreeAccess tree_;
  std::string path_;  // a path with blanks around its points, joined
};

// The walk: blocks, property lines, values, lists and collections, one state to the next,
// with what is open on a stack of its own rather than on the call stack.
template <bool Build>
void TextParser<Build>::read() {
  std::array<Open, 2 * kMaxNesting + 1> frames;  // an item frame inside each collection
  std::size_t depth = 0;
  int level = 0;
  std::uint32_t primer = 0;  // an entry at stop, so that the first next() indexes
  IndexCursor c{&primer, begin_, begin_, nullptr, begin_};
  Token t = next(c);
  Name value{0, 0, false};  // the name of the node of the value being read
  const char* e = nullptr;
  Room out{nullptr, nullptr};  // where the next node goes
  if constexpr (Build) out = tree_.room();

block :  // t must be the keyword of a block
{
  const Keyword keyword = t.start == Start::Identifier ? keywordAt(c, t.at) : Keyword::None;
  if (keyword == Keyword::None || keyword == Keyword::End) fail(t, kObjectExpected);
  const BlockKind kind = keyword == Keyword::Object   ? BlockKind::Object
                         : keyword == Keyword::Inline ? BlockKind::Inline
                                                      : BlockKind::Inherited;
  if (level == kMaxNesting) fail(t, kNestingTooDeep);
  ++level;
  t = next(c);
  std::size_t block = 0;
  if constexpr (Build) {
    Node& node = push(out, NodeKind::Block);
    node.flags =
        static_cast<std::uint8_t>(static_cast<unsigned>(kind) << PropertyTree::kBlockKindShift);
    block = indexOf(node);
    push(out, NodeKind::ClassName);
  }
  frames[depth++] = {Frame::Block, block};
  const Moved header = readHeader(c, t, out, block);
  c = header.cursor;
  t = header.token;
}

properties:  // in a block: property lines until one of its keywords
  if (t.start != Start::Identifier) fail(t, kIdentifierExpected);
  {
    const Keyword keyword = keywordAt(c, t.at);
    if (keyword == Keyword::None) [[likely]] {
      e = nullptr;  // found from the token after it
      goto line;
    }
    if constexpr (Build) tree_.node(frames[depth - 1].node + 1).data = written(out);
    if (keyword == Keyword::End) goto blockEnd;
    goto block;
  }

children:  // in a block after a nested block: more of them until "end"
  if (t.start != Start::Identifier || keywordAt(c, t.at) != Keyword::End) goto block;
blockEnd:
  close(out, frames[--depth].node);
  --level;
  t = next(c);
  if (depth == 0) goto done;
  goto children;  // only blocks hold blocks

line :  // t is a property path's first identifier, ending at e if found
{
  const char* first = t.at;
  t = next(c);
  if constexpr (Build) {
    if (e == nullptr) e = nameEnd(c, first, t);
    std::string_view path(first, static_cast<std::size_t>(e - first));
    bool joined = false;
    if (t.isSymbol('.')) [[unlikely]] {
      path = readDottedPath(c, t, first, e, joined);
    } else {
      path = cutName(path);
    }
    value = lineName(path, joined);
  } else if (t.isSymbol('.')) [[unlikely]] {
    bool joined = false;
    readDottedPath(c, t, first, first, joined);
  }
  if (!t.isSymbol('=')) fail(t, kEqualsExpected);
  t = next(c);
  goto value;
}

value:  // t begins the value of node `value`
  switch (t.start) {
    case Start::Text: {
      if constexpr (!Build) {
        checkText(c, t);
        t = next(c);
        while (t.isSymbol('+')) {
          t = next(c);
          if (t.start != Start::Text) fail(t, kStringExpected);
          checkText(c, t);
          t = next(c);
        }
        goto valueRead;
      }
      const char* start = t.at;
      const char* end = textEnd(c, t.at);
      t = next(c);
      while (t.isSymbol('+')) {
        t = next(c);
        if (t.start != Start::Text) fail(t, kStringExpected);
        end = textEnd(c, t.at);
        t = next(c);
      }
      // Kept as it stands in the text, decoded when the value is asked for.
      setView(out, value, NodeKind::Text, start, end);
      goto valueRead;
    }
    case Start::Identifier: {
      if constexpr (!Build) {
        // Only a point right after it matters to the check, and a point is a token start.
        const char* after = c.base + *c.next;
        if (after < c.stop && *after != '.') [[likely]] {
          t = next(c);
          goto valueRead;
        }
      }
      const char* plainEnd = identEnd(c, t.at);
      const char* end = plainEnd;
      if (end < end_ && *end == '.') [[unlikely]]
        end = dottedIdentifierEnd(c, t, end);
      const auto n = static_cast<std::size_t>(end - t.at);
      const std::uint64_t word = wordOfIdentifier(t.at, n);
      if ((word == kTrue) | (word == kFalse) | (word == kNil) | (word == kNull)) {
        if (word == kTrue || word == kFalse) {
          setValue(out, value, NodeKind::Boolean, word == kTrue ? 1 : 0);
        } else {
          setValue(out, value, word == kNil ? NodeKind::Nil : NodeKind::Null, 0);
        }
      } else if constexpr (Build) {
        const std::string_view cut = cutName(std::string_view(t.at, n));
        setView(out, value, NodeKind::Identifier, cut.data(), cut.data() + cut.size());
      }
      t = end == plainEnd ? next(c) : nextPast(c, end);
      goto valueRead;
    }
    case Start::Number: {
      std::int64_t number = 0;
      if (shortInteger(t, number) != nullptr) [[likely]] {
        // Nothing of it is in the index but its first byte, and an index entry follows.
        const FloatToken node = integerNode(number);
        setValue(out, value, node.kind, node.bits);
        t = next(c);
        goto valueRead;
      }
      [[fallthrough]];
    }
    case Start::Hex: {
      const NumberValue number = readNumber(c, t);
      setValue(out, value, number.value.kind, number.value.bits);
      c = number.moved.cursor;
      t = number.moved.token;
      goto valueRead;
    }
    case Start::Symbol:
      switch (*t.at) {
        case '[':
          readSet(c, t, out, value);
          goto valueRead;
        case '(':
          if (level == kMaxNesting) fail(t, kNestingTooDeep);
          ++level;
          frames[depth++] = {Frame::List, open(out, value, NodeKind::List)};
          t = next(c);
          goto listItems;
        case '{': {
          const BinaryValue binary = readBinary(c, t);
          if constexpr (Build) emitView(out, value, NodeKind::Binary, binary.offset, binary.size);
          c = binary.moved.cursor;
          t = binary.moved.token;
          goto valueRead;
        }
        case '<':
          if (level == kMaxNesting) fail(t, kNestingTooDeep);
          ++level;
          frames[depth++] = {Frame::Collection, open(out, value, NodeKind::Collection)};
          t = next(c);
          goto collectionItems;
        default:
          break;
      }
      break;
    case Start::End:
      break;
  }
  fail(t, kInvalidPropertyValue);

valueRead:  // back to what holds the value
  switch (frames[depth - 1].frame) {
    case Frame::Block:
      goto properties;
    case Frame::List:
      goto listItems;
    case Frame::Item:
      goto itemProperties;
    case Frame::Collection:
      break;  // a collection's values are its items' lines
  }
  goto itemProperties;

listItems:  // in a list: values until ")"
  if (t.isSymbol(')')) {
    close(out, frames[--depth].node);
    --level;
    t = next(c);
    goto valueRead;
  }
  value = Name{0, 0, false};
  goto value;

collectionItems:  // in a collection: items until ">"
  if (t.isSymbol('>')) {
    close(out, frames[--depth].node);
    --level;
    t = next(c);
    goto valueRead;
  }
  if (t.start != Start::Identifier || wordAt(c, t.at).word != kItem) fail(t, kItemExpected);
  t = next(c);
  if (t.isSymbol('[')) {  // accepted, and plays no part
    std::int64_t ignored = 0;
    const Moved after = readIndex(c, t, ignored);
    c = after.cursor;
    t = after.token;
  }
  frames[depth++] = {Frame::Item, Build ? indexOf(push(out, NodeKind::Item)) : 0};

itemProperties:  // in a collection's item: property lines until "end", and only "end"
  if (t.start != Start::Identifier) fail(t, kIdentifierExpected);
  if (keywordAt(c, t.at) != Keyword::End) {
    e = nullptr;  // found from the token after it
    goto line;
  }
  close(out, frames[--depth].node);
  t = next(c);
  goto collectionItems;

done:
  // The one token after the outermost "end" is read too, and must be well formed.
  if (t.start == Start::Text) textEnd(c, t.at);
  rootEnd_ = static_cast<std::size_t>(std::min(t.at, end_) - begin_);
  if constexpr (Build) tree_.appended(out.next);
}

}  // namespace

std::size_t readPropertyText(std::string_view text, TokenIndex& index, PropertyTree& tree) {
  TreeAccess fill(tree);
  fill.clear();
  fill.viewSource(text);
  try {
    TextParser<true> parser(text, index, &tree);
    parser.read();
    return parser.rootEnd();
  } catch (...) {
    fill.clear();
    throw;
  }
}

std::size_t checkPropertyText(std::string_view text, TokenIndex& index) {
  TextParser<false> parser(text, index, nullptr);
  parser.read();
  return parser.rootEnd();
}

namespace {

std::optional<TextAfterRoot> afterRoot(std::string_view text, std::size_t rootEnd) {
  if (rootEnd >= text.size()) return std::nullopt;
  const auto line = countLineFeeds(text.data(), text.data() + rootEnd) + 1;
  return TextAfterRoot{rootEnd, static_cast<std::size_t>(line)};
}

}  // namespace

TextReader::TextReader() : index_(std::make_unique<TokenIndex>()) {}
TextReader::~TextReader() = default;
TextReader::TextReader(TextReader&&) noexcept = default;
TextReader& TextReader::operator=(TextReader&&) noexcept = default;

const PropertyTree& TextReader::read(std::string_view text) {
  text_ = {};
  rootEnd_ = readPropertyText(text, *index_, tree_);
  text_ = text;
  return tree_;
}

void TextReader::check(std::string_view text) {
  text_ = {};
  rootEnd_ = checkPropertyText(text, *index_);
  text_ = text;
}

std::optional<TextAfterRoot> TextReader::textAfterRoot() const {
  return afterRoot(text_, rootEnd_);
}

PropertyTree readPropertyText(std::string&& text) {
  PropertyTree tree;
  TreeAccess(tree).keepSource(std::move(text));
  TokenIndex index;
  TextParser<true>(tree.source(), index, &tree).read();
  return tree;
}

PropertyTree readPropertyText(std::string_view text) {
  return readPropertyText(std::string(text));
}

PropertyTree readPropertyText(const char* text) {
  return readPropertyText(std::string(text));
}

void checkPropertyText(std::string_view text) {
  TokenIndex index;
  checkPropertyText(text, index);
}

PropertyTree readPropertyText(std::string& text, std::optional<TextAfterRoot>& after) {
  PropertyTree tree;
  TokenIndex index;
  after = afterRoot(text, readPropertyText(std::string_view(text), index, tree));
  if (after) return {};
  // The nodes hold offsets from the start of the text, so that the tree may own it now.
  TreeAccess(tree).keepSource(std::move(text));
  return tree;
}

std::optional<TextAfterRoot> textAfterRoot(std::string_view text) {
  TokenIndex index;
  return afterRoot(text, checkPropertyText(text, index));
}

namespace {

template <typename E>
ReadError errorOf(const E& e) {
  return ReadError{e.className(), e.message(), e.position()};
}

// The outcome of read(), a fault of the text as a ReadError.
template <typename Read>
auto faultAsData(Read read, ReadError& error) -> decltype(read()) {
  try {
    return read();
  } catch (const EParserError& e) {
    error = errorOf(e);
  } catch (const EConvertError& e) {
    error = errorOf(e);
  }
  return {};
}

}  // namespace

void ReadError::raise() const {
  if (className == "EConvertError") throw EConvertError(message, position);
  throw EParserError(message, position);
}

const PropertyTree* TextReader::read(std::string_view text, ReadError& error) {
  return faultAsData([&]() -> const PropertyTree* { return &read(text); }, error);
}

ReadResult tryReadPropertyText(std::string&& text) {
  ReadError error;
  std::optional<PropertyTree> tree = faultAsData(
      [&] { return std::optional<PropertyTree>(readPropertyText(std::move(text))); }, error);
  if (tree) return std::move(*tree);
  return error;
}

ReadResult tryReadPropertyText(std::string_view text) {
  return tryReadPropertyText(std::string(text));
}

ReadResult tryReadPropertyText(const char* text) {
  return tryReadPropertyText(std::string(text));
}

std::optional<ReadError> tryCheckPropertyText(std::string_view text) {
  ReadError error;
  if (faultAsData(
          [&] {
            checkPropertyText(text);
            return true;
          },
          error))
    return std::nullopt;
  return error;
}

}  // namespace pru::proptext

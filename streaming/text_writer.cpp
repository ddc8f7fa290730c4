// Writes a tree as property text into one growing buffer, after checking how deep it nests.
#include "streaming/text_writer.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/exception.h"
#include "streaming/number_form.h"

namespace streaming {
namespace {

constexpr const char* kNestingTooDeep = "Nesting too deep";

constexpr std::size_t kTextCharsPerLine = 64;
constexpr std::size_t kBinaryBytesPerLine = 32;
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kContinuation = "' +\r\n";  // closes the run that a line break cuts
constexpr std::string_view kEndLine = "end\r\n";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// More than the most that any piece asks room for beyond what it writes, so that a good
// estimate of the text's length never makes the buffer grow at its very end.
constexpr std::size_t kRoomSlack = 4096;

// What a # code takes at most: "#65535".
constexpr std::size_t kMaxCodeLength = 6;

// A character that a quoted run holds as it is; every other one is written as a # code.
constexpr bool isRunChar(char16_t c) {
  return c >= 32 && c <= 127 && c != '\'';
}

std::string_view keywordOf(BlockKind kind) {
  switch (kind) {
    case BlockKind::Inherited:
      return "inherited ";
    case BlockKind::Inline:
      return "inline ";
    case BlockKind::Object:
      break;
  }
  return "object ";
}

// The place of a kind among the value variant's alternatives, for switching on it.
template <typename T, std::size_t I = 0>
constexpr std::size_t variantIndex() {
  if constexpr (std::is_same_v<std::variant_alternative_t<I, ValueVariant>, T>) {
    return I;
  } else {
    return variantIndex<T, I + 1>();
  }
}

std::size_t indentOf(int level) {
  return 2 * static_cast<std::size_t>(level);
}

// The length of a whole number in decimal, its sign included.
std::size_t decimalLength(std::int64_t value) {
  std::uint64_t rest = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                 : static_cast<std::uint64_t>(value);
  std::size_t length = value < 0 ? 2 : 1;
  while (rest >= 10) {
    rest /= 10;
    ++length;
  }
  return length;
}

// Walks the tree once before anything is written: refuses a tree that nests too deeply, and
// estimates the length of its text so that the buffer is made large enough at once. The root
// block is depth 1; every block, list and collection inside it adds one. The level is that of
// the line a piece stands on, as in the writer.
class Survey {
 public:
  std::size_t block(const ObjectBlock& b, int level, int depth) {
    enter(depth);
    std::size_t size = indentOf(level) + kLongestKeyword + b.name.size() + 2 + b.className.size() +
                       kLineBreak.size() + indentOf(level) + kEndLine.size();
    if (b.position) size += 3 + decimalLength(*b.position);
    size += properties(b.properties, level + 1, depth);
    for (const ObjectBlock& child : b.children) size += block(child, level + 1, depth + 1);
    return size;
  }

 private:
  static constexpr std::size_t kLongestKeyword = 10;  // "inherited "

  static void enter(int depth) {
    if (depth > kMaxNesting) throw platform::EWriteError(kNestingTooDeep);
  }

  std::size_t properties(const std::vector<PropertyLine>& lines, int level, int depth) {
    std::size_t size = 0;
    for (const PropertyLine& line : lines) {
      size += indentOf(level) + line.path.size() + 3 + value(line.value, level, depth) +
              kLineBreak.size();
    }
    return size;
  }

  std::size_t value(const Value& v, int level, int depth) {
    const std::size_t newLine = kLineBreak.size() + indentOf(level + 1);
    switch (v.v.index()) {
      case variantIndex<Integer>():
        return decimalLength(std::get<Integer>(v.v).value);
      case variantIndex<Int64>():
        return decimalLength(std::get<Int64>(v.v).value);
      case variantIndex<Text>(): {
        // Codes are not counted one by one: a quarter more stands for them.
        const std::size_t n = std::get<Text>(v.v).chars.size();
        std::size_t size = n + n / 4 + 2;
        if (n > kTextCharsPerLine) {
          size += newLine + (n - 1) / kTextCharsPerLine * (kContinuation.size() + 1 + newLine);
        }
        return size;
      }
      case variantIndex<Identifier>():
        return std::get<Identifier>(v.v).name.size();
      case variantIndex<Boolean>():
        return 5;
      case variantIndex<Nil>():
      case variantIndex<Null>():
        return 4;
      case variantIndex<Binary>(): {
        const std::size_t n = std::get<Binary>(v.v).bytes.size();
        std::size_t size = 2 * n + 2;
        if (n >= kBinaryBytesPerLine) {
          size += (n + kBinaryBytesPerLine - 1) / kBinaryBytesPerLine * newLine;
        }
        return size;
      }
      case variantIndex<Set>(): {
        std::size_t size = 2;
        for (const std::string& member : std::get<Set>(v.v).members) size += member.size() + 2;
        return size;
      }
      case variantIndex<List>(): {
        enter(depth + 1);
        std::size_t size = 2;
        for (const Value& item : std::get<List>(v.v).items) {
          size += newLine + value(item, level + 1, depth + 1);
        }
        return size;
      }
      case variantIndex<Collection>(): {
        enter(depth + 1);
        std::size_t size = 2;
        for (const CollectionItem& item : std::get<Collection>(v.v).items) {
          size += 2 * newLine + 6 + properties(item.properties, level + 2, depth + 1);
        }
        return size;
      }
      default:
        return kMaxNumberLength + 1;  // a number and its type letter
    }
  }
};

// The caller's string as a buffer written through a pointer: each piece makes room for itself
// once, and the string takes its final length when writing is done. Should writing fail
// (out of memory), the string is left as it was.
class Output {
 public:
  Output(std::string& out, std::size_t expected) : out_(out), start_(out.size()), end_(out.size()) {
    out_.resize(start_ + expected);
  }
  ~Output() { out_.resize(done_ ? end_ : start_); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for n more bytes: write them at the pointer, then commit the end of what was written.
  char* room(std::size_t n) {
    if (out_.size() - end_ < n) grow(n);
    return out_.data() + end_;
  }
  void commit(const char* end) { end_ = static_cast<std::size_t>(end - out_.data()); }
  void finish() { done_ = true; }

 private:
  // Rare, when the estimate fell short: kept out of line so that room() stays small.
  void grow(std::size_t n) { out_.resize(std::max(2 * out_.size(), end_ + n)); }

  std::string& out_;
  std::size_t start_;
  std::size_t end_;
  bool done_ = false;
};

char* put(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

char* blanks(char* p, std::size_t n) {
  std::memset(p, ' ', n);
  return p + n;
}

class Writer {
 public:
  explicit Writer(Output& out) : out_(out) {}

  void block(const ObjectBlock& b, int level) {
    const std::string_view keyword = keywordOf(b.kind);
    char* p = out_.room(indentOf(level) + keyword.size() + b.name.size() + 2 + b.className.size() +
                        4 + kMaxNumberLength);
    p = blanks(p, indentOf(level));
    p = put(p, keyword);
    if (!b.name.empty()) {
      p = put(p, b.name);
      p = put(p, ": ");
    }
    p = put(p, b.className);
    if (b.position) {
      p = put(p, " [");
      p = std::to_chars(p, p + kMaxNumberLength, *b.position).ptr;
      *p++ = ']';
    }
    out_.commit(put(p, kLineBreak));
    for (const PropertyLine& line : b.properties) propertyLine(line, level + 1);
    for (const ObjectBlock& child : b.children) block(child, level + 1);
    p = out_.room(indentOf(level) + kEndLine.size());
    out_.commit(put(blanks(p, indentOf(level)), kEndLine));
  }

 private:
  // One overload per value kind, for std::visit; each writes the value at the level of the
  // line that it stands on.
  struct ValueWriter {
    Writer& w;
    int level;
    void operator()(const Integer& v) const { w.integer(v.value); }
    void operator()(const Int64& v) const { w.integer(v.value); }
    void operator()(const Float& v) const { w.number(v.value, ""); }
    void operator()(const Single& v) const { w.number(static_cast<double>(v.value), "s"); }
    void operator()(const Currency& v) const {
      char* p = w.out_.room(kMaxNumberLength + 1);
      p = writeWholeNumber(p, v.tenThousandths);
      *p++ = 'c';
      w.out_.commit(p);
    }
    void operator()(const DateTime& v) const { w.number(v.value, "d"); }
    void operator()(const Text& v) const { w.text(v.chars, level); }
    void operator()(const Identifier& v) const { w.word(v.name); }
    void operator()(const Boolean& v) const { w.word(v.value ? "True" : "False"); }
    void operator()(const Nil&) const { w.word("nil"); }
    void operator()(const Null&) const { w.word("Null"); }
    void operator()(const Set& v) const { w.set(v); }
    void operator()(const List& v) const { w.list(v, level); }
    void operator()(const Collection& v) const { w.collection(v, level); }
    void operator()(const Binary& v) const { w.binary(v.bytes, level); }
  };

  void word(std::string_view s) { out_.commit(put(out_.room(s.size()), s)); }

  void newLine(int level) {
    char* p = out_.room(kLineBreak.size() + indentOf(level));
    out_.commit(blanks(put(p, kLineBreak), indentOf(level)));
  }

  template <typename Int>
  void integer(Int value) {
    char* p = out_.room(kMaxNumberLength);
    out_.commit(std::to_chars(p, p + kMaxNumberLength, value).ptr);
  }

  void number(double value, std::string_view suffix) {
    char* p = out_.room(kMaxNumberLength + suffix.size());
    out_.commit(put(writeNumber(p, value), suffix));
  }

  void propertyLine(const PropertyLine& line, int level) {
    char* p = out_.room(indentOf(level) + line.path.size() + 3);
    out_.commit(put(put(blanks(p, indentOf(level)), line.path), " = "));
    std::visit(ValueWriter{*this, level}, line.value.v);
    word(kLineBreak);
  }

  // Quoted runs and # codes, at most 64 characters to an output line; a value longer than
  // that starts on a line of its own. Each output line makes room for its worst case at once.
  void text(std::u16string_view chars, int level) {
    if (chars.empty()) {
      word("''");
      return;
    }
    if (chars.size() > kTextCharsPerLine) newLine(level + 1);
    // A code after a run closes the run's quote first: at most 7 bytes a character.
    const std::size_t lineRoom =
        kTextCharsPerLine * (kMaxCodeLength + 1) + 1 + kContinuation.size() + indentOf(level + 1);
    std::size_t i = 0;
    for (;;) {
      const std::size_t lineEnd = std::min(chars.size(), i + kTextCharsPerLine);
      char* p = out_.room(lineRoom);
      bool inRun = false;
      for (; i < lineEnd; ++i) {
        const char16_t c = chars[i];
        if (isRunChar(c)) {
          if (!inRun) *p++ = '\'';
          inRun = true;
          *p++ = static_cast<char>(c);
        } else {
          if (inRun) *p++ = '\'';
          inRun = false;
          *p++ = '#';
          p = std::to_chars(p, p + kMaxCodeLength, static_cast<unsigned>(c)).ptr;
        }
      }
      if (i == chars.size()) {
        if (inRun) *p++ = '\'';
        out_.commit(p);
        return;
      }
      // A run that the line break cuts is closed; otherwise the quote is not written.
      p = put(p, inRun ? kContinuation : kContinuation.substr(1));
      out_.commit(blanks(p, indentOf(level + 1)));
    }
  }

  void binary(std::string_view bytes, int level) {
    word("{");
    const bool ownLines = bytes.size() >= kBinaryBytesPerLine;
    for (std::size_t i = 0; i < bytes.size(); i += kBinaryBytesPerLine) {
      if (ownLines) newLine(level + 1);
      const std::string_view group = bytes.substr(i, kBinaryBytesPerLine);
      char* p = out_.room(2 * group.size());
      for (char b : group) {
        const auto byte = static_cast<unsigned char>(b);
        *p++ = kHexDigits[byte >> 4];
        *p++ = kHexDigits[byte & 0x0F];
      }
      out_.commit(p);
    }
    word("}");
  }

  void set(const Set& s) {
    word("[");
    for (std::size_t i = 0; i < s.members.size(); ++i) {
      if (i > 0) word(", ");
      word(s.members[i]);
    }
    word("]");
  }

  void list(const List& l, int level) {
    word("(");
    for (const Value& item : l.items) {
      newLine(level + 1);
      std::visit(ValueWriter{*this, level + 1}, item.v);
    }
    word(")");
  }

  void collection(const Collection& c, int level) {
    word("<");
    for (const CollectionItem& item : c.items) {
      newLine(level + 1);
      word("item\r\n");
      for (const PropertyLine& line : item.properties) propertyLine(line, level + 2);
      char* p = out_.room(indentOf(level + 1) + 3);
      out_.commit(put(blanks(p, indentOf(level + 1)), "end"));
    }
    word(">");
  }

  Output& out_;
};

}  // namespace

std::string writePropertyText(const ObjectBlock& root) {
  std::string out;
  appendPropertyText(out, root);
  return out;
}

void appendPropertyText(std::string& out, const ObjectBlock& root) {
  Output output(out, Survey().block(root, 0, 1) + kRoomSlack);
  Writer(output).block(root, 0);
  output.finish();
}

}  // namespace streaming

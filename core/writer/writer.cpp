// Writes a flat tree as property text into one growing buffer, refusing trees nested too deep.
#include <pru/proptext/writer.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include <pru/proptext/code_page.h>
#include <pru/proptext/exception.h>
#include <pru/proptext/messages.h>
#include <pru/proptext/number_form.h>
#include <pru/proptext/text_buffer.h>
#include "writer/form.h"
#include "writer/runs.h"

namespace pru::proptext {
namespace {

constexpr std::size_t kTextCharsPerLine = 64;
constexpr std::size_t kBinaryBytesPerLine = 32;
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kContinuation = "' +\r\n";  // closes the run that a line break cuts
constexpr std::string_view kEndLine = "end\r\n";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// More than the most that any piece asks room for beyond what it writes, so that a good
// estimate of the text's length never makes the buffer grow at its very end.
constexpr std::size_t kRoomSlack = 4096;

// The longest line that the reader takes, counted before its LF (so with its CR). The reader
// cuts its 4096-byte view of the text after the last LF among the view's bytes 2 to 4095;
// every line written here ends in CR LF, so a line that a view cannot hold whole begins a view
// of its own, where its LF may be byte 4095.
constexpr std::size_t kMaxLineBeforeLf = 4094;

// What a # code takes at most: "#65535".
constexpr std::size_t kMaxCodeLength = 6;

// Every piece's room reaches this far beyond what it asks for, so that short pieces are
// written as whole blocks of 16 or 32 bytes, of which only their own count.
constexpr std::size_t kOverrun = 64;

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

std::size_t indentOf(int level) {
  return 2 * static_cast<std::size_t>(level);
}

// How the writer grows a caller's buffer. A string zeroes what it grows by; a TextBuffer
// grows without zeroing.
struct StringRoom {
  static void make(std::string& out, std::size_t n) { out.resize(std::max(out.capacity(), n)); }
  static std::size_t room(const std::string& out) { return out.size(); }
  static void settle(std::string& out, std::size_t n) { out.resize(n); }
};
struct BufferRoom {
  static void make(TextBuffer& out, std::size_t n) { out.reserve(n); }
  static std::size_t room(const TextBuffer& out) { return out.capacity(); }
  static void settle(TextBuffer& out, std::size_t n) { out.setSize(n); }
};

// The caller's buffer written through a pointer: each piece makes room for itself once, and
// the buffer takes its final length when writing is done. Should writing fail, the buffer is
// left as it was.
template <typename Buffer, typename Room>
class Output {
 public:
  Output(Buffer& out, std::size_t expected) : out_(out), start_(out.size()), end_(out.size()) {
    Room::make(out_, start_ + expected);
  }
  ~Output() { Room::settle(out_, done_ ? end_ : start_); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for n more bytes (and kOverrun beyond them): write them at the pointer, then commit
  // the end of what was written.
  char* room(std::size_t n) {
    if (Room::room(out_) - end_ < n + kOverrun) grow(n + kOverrun);
    return out_.data() + end_;
  }
  void commit(const char* end) { end_ = static_cast<std::size_t>(end - out_.data()); }
  // The number of bytes written on the current line so far.
  std::size_t column() const {
    const std::string_view written(out_.data(), end_);
    const std::size_t lf = written.rfind('\n');
    return lf == std::string_view::npos ? end_ : end_ - lf - 1;
  }
  void finish() { done_ = true; }

 private:
  // Rare, when the estimate fell short: kept out of line so that room() stays small.
  [[gnu::noinline]] void grow(std::size_t n) {
    if constexpr (std::is_same_v<Buffer, TextBuffer>) out_.setSize(end_);  // keep what is written
    Room::make(out_, std::max(2 * Room::room(out_), end_ + n));
  }

  Buffer& out_;
  std::size_t start_;
  std::size_t end_;
  bool done_ = false;
};

// Writing into a buffer of its own that goes to the sink whenever a piece asks for more room
// than is left: the text passes through in pieces of about kPieceSize bytes.
class SinkOutput {
 public:
  static constexpr std::size_t kPieceSize = std::size_t{64} << 10;

  explicit SinkOutput(TextSink& sink) : sink_(sink) { buffer_.reserve(kPieceSize); }
  SinkOutput(const SinkOutput&) = delete;
  SinkOutput& operator=(const SinkOutput&) = delete;

  char* room(std::size_t n) {
    if (buffer_.capacity() - end_ < n + kOverrun) makeRoom(n + kOverrun);
    return buffer_.data() + end_;
  }
  void commit(const char* end) { end_ = static_cast<std::size_t>(end - buffer_.data()); }
  std::size_t column() const {
    const std::string_view held(buffer_.data(), end_);
    const std::size_t lf = held.rfind('\n');
    return lf == std::string_view::npos ? sentColumn_ + end_ : end_ - lf - 1;
  }
  void finish() { send(); }

 private:
  [[gnu::noinline]] void makeRoom(std::size_t n) {
    send();
    if (n > buffer_.capacity()) buffer_.reserve(n);
  }
  void send() {
    if (end_ == 0) return;
    sentColumn_ = column();
    sink_.write(std::string_view(buffer_.data(), end_));
    end_ = 0;
  }

  TextSink& sink_;
  TextBuffer buffer_;
  std::size_t end_ = 0;
  std::size_t sentColumn_ = 0;  // the bytes of the current line that went to the sink
};

// Whether the code page's bytes below 128 are those ASCII characters and its others none of
// them: then a byte of a code-page text is written as it is in a run, and otherwise by the
// code of its character.
bool codePageBytesAsWritten() {
  static const bool asWritten = [] {
    if (!singleByteAnsiCodePage()) return false;
    const std::array<char16_t, 256>& table = ansiToUnicodeTable();
    for (std::size_t b = 0; b < table.size(); ++b) {
      if (b < 128 ? table[b] != b : table[b] < 128) return false;
    }
    return true;
  }();
  return asWritten;
}

// The # code of each byte of the code page, written once: "#243" for the byte of ó.
struct CodePageCodes {
  struct Code {
    char text[8];  // '#' and the digits, then padding
    std::size_t size;
  };
  std::array<Code, 256> codes{};

  CodePageCodes() {
    const std::array<char16_t, 256>& table = ansiToUnicodeTable();
    for (std::size_t b = 0; b < codes.size(); ++b) {
      Code& code = codes[b];
      code.text[0] = '#';
      code.size =
          static_cast<std::size_t>(text_runs::writeCode(code.text + 1, table[b]) - code.text);
    }
  }
  static const CodePageCodes& get() {
    static const CodePageCodes instance;
    return instance;
  }
};

// Writes the # code of a character: a UTF-16 unit's own, a code-page byte's character's. The
// room for a line holds eight bytes wherever a code may start.
char* putCode(char* p, char16_t c, const CodePageCodes& /*codes*/) {
  *p++ = '#';
  return text_runs::writeCode(p, c);
}
char* putCode(char* p, char b, const CodePageCodes& codes) {
  const CodePageCodes::Code& code = codes.codes[static_cast<unsigned char>(b)];
  std::memcpy(p, code.text, sizeof code.text);
  return p + code.size;
}

// Throws what writing would throw for a tree nested too deep, before a byte is written.
void checkNesting(const PropertyTree& tree) {
  // The ends of the open blocks, lists and collections, innermost last.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tree.nodes().size(); ++i) {
    while (!open.empty() && open.back() <= i) open.pop_back();
    const NodeKind kind = tree.nodes()[i].kind;
    if (kind != NodeKind::Block && kind != NodeKind::List && kind != NodeKind::Collection) continue;
    open.push_back(tree.next(i));
    if (open.size() > static_cast<std::size_t>(kMaxNesting)) {
      throw EWriteError(kNestingTooDeep);
    }
  }
}

// The two digits of each number below 100.
struct DigitPairs {
  char pairs[200];
  constexpr DigitPairs() : pairs() {
    for (int i = 0; i < 100; ++i) {
      pairs[2 * i] = static_cast<char>('0' + i / 10);
      pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs kDigitPairs;

// Writes a whole number; those of up to four digits, most of a window's, without a branch on
// their length: the four digits as one word, shifted past the leading zeros. Writes 4 bytes.
char* writeInteger(char* p, std::int64_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    if (value >= 0 && value < 10000) {
      const auto v = static_cast<unsigned>(value);
      std::uint16_t high;
      std::uint16_t low;
      std::memcpy(&high, kDigitPairs.pairs + 2 * (v / 100), 2);
      std::memcpy(&low, kDigitPairs.pairs + 2 * (v % 100), 2);
      const unsigned digits = 1 + unsigned{v >= 10} + unsigned{v >= 100} + unsigned{v >= 1000};
      const std::uint32_t word =
          (std::uint32_t{high} | std::uint32_t{low} << 16) >> (8 * (4 - digits));
      std::memcpy(p, &word, 4);
      return p + digits;
    }
  }
  return std::to_chars(p, p + kMaxNumberLength, value).ptr;
}

// Short pieces (names, keywords, line breaks) are copied inline; long ones by memcpy.
char* put(char* p, std::string_view s) {
  return text_runs::copyBytes(p, s.data(), s.size());
}

// A line's indentation: up to 32 blanks as one copy of a row of them.
char* blanks(char* p, std::size_t n) {
  static constexpr char kBlanks[32] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  if (n <= sizeof kBlanks) [[likely]] {
    std::memcpy(p, kBlanks, sizeof kBlanks);
    return p + n;
  }
  std::memset(p, ' ', n);
  return p + n;
}

// A piece whose length the compiler knows, as one copy.
template <std::size_t N>
char* putFixed(char* p, const char (&s)[N]) {
  std::memcpy(p, s, N - 1);
  return p + N - 1;
}

// The text's length, estimated from the size of what the tree holds: about the text it was
// read from, or for a tree built in memory, from its arenas and its number of nodes.
std::size_t estimateLength(const PropertyTree& tree) {
  if (!tree.source().empty()) return tree.source().size() + tree.source().size() / 8;
  return tree.names().size() + tree.texts().size() + tree.texts().size() / 4 +
         2 * tree.bytes().size() + tree.bytes().size() / 8 + 16 * tree.nodes().size();
}

const char* sourceEndOf(const PropertyTree& tree) {
  return tree.source().data() + tree.source().size();
}

template <typename Output>
class Writer {
 public:
  // Texts that the tree keeps as they stand in its source are read up to the source's end.
  Writer(Output& out, const PropertyTree& tree)
      : out_(out), sourceEnd_(sourceEndOf(tree)), source_(tree.source()), names_(tree.names()) {}

  // depth counts blocks, lists and collections from the root block's 1.
  void block(BlockRef b, int level, int depth) {
    enter(depth);
    header(b, level);
    for (LineRef line : b.properties()) propertyLine(line, level + 1, depth);
    for (BlockRef child : b.children()) block(child, level + 1, depth + 1);
    end(level);
  }

  void header(BlockRef b, int level) {
    const std::string_view keyword = keywordOf(b.kind());
    const std::string_view name = b.name();
    const std::string_view className = b.className();
    char* p = out_.room(indentOf(level) + keyword.size() + name.size() + 2 + className.size() + 4 +
                        kMaxNumberLength);
    p = blanks(p, indentOf(level));
    p = put(p, keyword);
    if (!name.empty()) p = putFixed(putView(p, name), ": ");
    p = putView(p, className);
    if (const std::optional<std::int64_t> position = b.position()) {
      p = putFixed(p, " [");
      p = std::to_chars(p, p + kMaxNumberLength, *position).ptr;
      *p++ = ']';
    }
    out_.commit(putFixed(p, "\r\n"));
  }

  void end(int level) {
    char* p = out_.room(indentOf(level) + kEndLine.size());
    out_.commit(put(blanks(p, indentOf(level)), kEndLine));
  }

  void propertyLine(LineRef line, int level, int depth) {
    const std::string_view path = line.path();
    const ValueRef v = line.value();
    // The most common lines, a whole number or a word, are written in one piece.
    const NodeKind kind = v.kind();
    const bool whole = kind == NodeKind::Integer || kind == NodeKind::Int64;
    std::string_view word = kind == NodeKind::Identifier ? v.identifier()
                            : kind == NodeKind::Boolean  ? (v.boolean() ? "True" : "False")
                                                         : std::string_view();
    // So is a text read as one run of a line, which is what this writer writes for it.
    if (kind == NodeKind::Text) {
      if (const std::optional<std::string_view> tokens = oneWrittenRun(v)) word = *tokens;
    }
    const std::size_t head = indentOf(level) + path.size() + 3;
    if (whole || !word.empty()) {
      char* p = out_.room(head + kMaxNumberLength + word.size() + 2);
      p = putFixed(putView(blanks(p, indentOf(level)), path), " = ");
      p = whole ? writeInteger(p, v.integer()) : putView(p, word);
      out_.commit(putFixed(p, "\r\n"));
      return;
    }
    char* p = out_.room(head);
    out_.commit(putFixed(putView(blanks(p, indentOf(level)), path), " = "));
    value(v, level, depth, 0);
    this->word(kLineBreak);
  }

 private:
  static void enter(int depth) {
    if (depth > kMaxNesting) throw EWriteError(kNestingTooDeep);
  }

  // The tokens of a text read from property text, where they are one quoted run of a line,
  // which is what this writer writes for it: copied as they stand, with a fixed amount of
  // work and no pass that recognises the writer's form.
  std::optional<std::string_view> oneWrittenRun(ValueRef v) const {
    const std::optional<std::string_view> tokens = v.sourceText();
    if (!tokens || !codePageBytesAsWritten()) return std::nullopt;
    const char* start = tokens->data();
    if (!isOneWrittenRun(start, start + tokens->size(), sourceEnd_)) return std::nullopt;
    return tokens;
  }

  // Whether the 32 bytes from at lie in the text the tree was read from or in its name arena.
  bool readable32(const char* at) const {
    const auto within = [at](std::string_view buffer) {
      const auto from =
          reinterpret_cast<std::uintptr_t>(at) - reinterpret_cast<std::uintptr_t>(buffer.data());
      return buffer.size() >= 32 && from <= buffer.size() - 32;
    };
    return within(source_) || within(names_);
  }

  // A view of the tree (a name, a path, an identifier, a text's tokens): up to 32 bytes as one
  // copy where they can be read, else as long as it is.
  char* putView(char* p, std::string_view s) const {
    if (s.size() <= 32 && readable32(s.data())) {
      std::memcpy(p, s.data(), 32);
      return p + s.size();
    }
    return put(p, s);
  }

  // The value at the level of the line that it stands on; tail is the number of bytes that
  // follow it on its line before the line break (the closing parentheses of lists).
  void value(ValueRef v, int level, int depth, std::size_t tail) {
    switch (v.kind()) {
      case NodeKind::Integer:
      case NodeKind::Int64:
        return integer(v.integer());
      case NodeKind::Float:
        return number(v.number(), "");
      case NodeKind::Single:
        return number(static_cast<double>(v.single()), "s");
      case NodeKind::Currency: {
        char* p = out_.room(kMaxNumberLength + 1);
        p = writeWholeNumber(p, v.integer());
        *p++ = 'c';
        return out_.commit(p);
      }
      case NodeKind::DateTime:
        return number(v.number(), "d");
      case NodeKind::Text:
        return text(v, level);
      case NodeKind::Identifier:
        return word(v.identifier());
      case NodeKind::Boolean:
        return word(v.boolean() ? "True" : "False");
      case NodeKind::Nil:
        return word("nil");
      case NodeKind::Null:
        return word("Null");
      case NodeKind::Set:
        return set(v, level, tail);
      case NodeKind::List:
        return list(v, level, depth + 1, tail);
      case NodeKind::Collection:
        return collection(v, level, depth + 1);
      case NodeKind::Binary:
        return binary(v.binary(), level);
      default:
        return;
    }
  }

  void word(std::string_view s) { out_.commit(put(out_.room(s.size()), s)); }

  // Bytes that may be many, a bounded piece at a time.
  void copy(std::string_view s) {
    constexpr std::size_t kPiece = 4096;
    for (std::size_t at = 0; at < s.size(); at += kPiece) word(s.substr(at, kPiece));
  }

  void newLine(int level) {
    char* p = out_.room(kLineBreak.size() + indentOf(level));
    out_.commit(blanks(putFixed(p, "\r\n"), indentOf(level)));
  }

  void integer(std::int64_t value) {
    char* p = out_.room(kMaxNumberLength);
    out_.commit(writeInteger(p, value));
  }

  void number(double value, std::string_view suffix) {
    char* p = out_.room(kMaxNumberLength + suffix.size());
    out_.commit(put(writeNumber(p, value), suffix));
  }

  void text(ValueRef v, int level) {
    if (const std::optional<std::string_view> tokens = oneWrittenRun(v)) return word(*tokens);
    if (const std::optional<std::string_view> bytes = v.codePageText()) {
      if (codePageBytesAsWritten()) return text(*bytes, level);
    } else if (const std::optional<std::string_view> tokens = v.sourceText()) {
      // Tokens that are what this writer writes for their text are written again as they stand.
      if (codePageBytesAsWritten()) {
        if (const std::optional<std::size_t> chars =
                charactersInWrittenForm(*tokens, indentOf(level + 1), sourceEnd_)) {
          if (*chars > kTextCharsPerLine) newLine(level + 1);
          return copy(*tokens);
        }
      }
    }
    text(v.textView(decoded_), level);
  }

  // Quoted runs and # codes, at most 64 characters to an output line; a value longer than
  // that starts on a line of its own. Each output line makes room for its worst case at once,
  // and the runs in it are found and copied a block at a time. Char is a UTF-16 unit, or a
  // byte of a code page whose bytes below 128 are ASCII.
  template <typename Char>
  void text(std::basic_string_view<Char> chars, int level) {
    if (chars.empty()) {
      word("''");
      return;
    }
    if (chars.size() > kTextCharsPerLine) newLine(level + 1);
    // A code after a run closes the run's quote first: at most 7 bytes a character; and a run
    // is copied as a whole block of a line.
    const std::size_t lineRoom = kTextCharsPerLine * (kMaxCodeLength + 1) + 1 +
                                 text_runs::LineBytes::kLine + kContinuation.size() +
                                 indentOf(level + 1);
    text_runs::LineBytes& line = line_;
    std::size_t i = 0;
    for (;;) {
      const std::size_t lineEnd = std::min(chars.size(), i + kTextCharsPerLine);
      char* p = out_.room(lineRoom);
      bool inRun = false;
      // The line's characters that are no run characters, as bits, walked one by one.
      const std::size_t lineStart = i;
      std::uint64_t codes = text_runs::loadLine(chars.data() + i, lineEnd - i, line);
      for (;;) {
        const std::size_t next =
            codes == 0 ? lineEnd : lineStart + static_cast<std::size_t>(std::countr_zero(codes));
        if (next > i) {
          if (!inRun) *p++ = '\'';
          inRun = true;
          text_runs::putRun(p, line, i - lineStart);
          p += next - i;
        }
        if (next == lineEnd) break;
        if (inRun) *p++ = '\'';
        inRun = false;
        p = putCode(p, chars[next], codes_);
        codes &= codes - 1;
        i = next + 1;
      }
      i = lineEnd;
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

  // Members joined by ", " on the set's line. A member that would take the line past what
  // the reader reads goes on the next line instead, after the comma, one level deeper.
  void set(ValueRef s, int level, std::size_t tail) {
    std::size_t column = out_.column();
    word("[");
    ++column;
    bool first = true;
    const auto members = s.members();
    for (auto it = members.begin(); it != members.end();) {
      const std::string_view member = (*it).name();
      const bool last = ++it == members.end();
      // What this member's line must still hold: the member, then its comma, or the
      // closing bracket, the tail and the CR.
      const std::size_t after = last ? 1 + tail + 1 : 1 + 1;
      if (!first) {
        if (column + 2 + member.size() + after > kMaxLineBeforeLf) {
          word(",");
          newLine(level + 1);
          column = indentOf(level + 1);
        } else {
          word(", ");
          column += 2;
        }
      }
      first = false;
      word(member);
      column += member.size();
    }
    word("]");
  }

  void list(ValueRef l, int level, int depth, std::size_t tail) {
    enter(depth);
    word("(");
    const auto items = l.items();
    for (auto it = items.begin(); it != items.end();) {
      const ValueRef item = *it;
      const bool last = ++it == items.end();
      newLine(level + 1);
      // Texts, a memo's lines among them, go straight to their own writing.
      if (item.is(NodeKind::Text)) {
        text(item, level + 1);
      } else {
        value(item, level + 1, depth, last ? tail + 1 : 0);
      }
    }
    word(")");
  }

  void collection(ValueRef c, int level, int depth) {
    enter(depth);
    word("<");
    for (ItemRef item : c.collectionItems()) {
      newLine(level + 1);
      word("item\r\n");
      for (LineRef line : item.properties()) propertyLine(line, level + 2, depth);
      char* p = out_.room(indentOf(level + 1) + 3);
      out_.commit(put(blanks(p, indentOf(level + 1)), "end"));
    }
    word(">");
  }

  Output& out_;
  std::u16string decoded_;  // a text read from property text, decoded for writing again
  const CodePageCodes& codes_ = CodePageCodes::get();
  // The line of a text being written, as bytes; what stands beyond a line's end is what an
  // earlier line left there, copied past the room that counts.
  text_runs::LineBytes line_{};
  const char* sourceEnd_;
  std::string_view source_;
  std::string_view names_;
};

template <typename Buffer, typename Room>
void append(Buffer& out, const PropertyTree& tree) {
  Output<Buffer, Room> output(out, estimateLength(tree) + kRoomSlack);
  if (!tree.empty()) Writer<Output<Buffer, Room>>(output, tree).block(tree.root(), 0, 1);
  output.finish();
}

}  // namespace

std::string writePropertyText(const PropertyTree& tree) {
  std::string out;
  appendPropertyText(out, tree);
  return out;
}

void appendPropertyText(std::string& out, const PropertyTree& tree) {
  append<std::string, StringRoom>(out, tree);
}

void appendPropertyText(TextBuffer& out, const PropertyTree& tree) {
  append<TextBuffer, BufferRoom>(out, tree);
}

void writePropertyText(const PropertyTree& tree, TextSink& sink) {
  checkNesting(tree);
  SinkOutput output(sink);
  if (!tree.empty()) Writer<SinkOutput>(output, tree).block(tree.root(), 0, 1);
  output.finish();
}

std::string writePropertyText(const ObjectBlock& root) {
  return writePropertyText(toTree(root));
}

void appendPropertyText(std::string& out, const ObjectBlock& root) {
  appendPropertyText(out, toTree(root));
}

// Each piece makes room for a line or so at first; the buffer grows as it needs beyond that.
namespace {
using PieceOutput = Output<TextBuffer, BufferRoom>;

template <typename Write>
void appendPiece(TextBuffer& out, const PropertyTree& tree, Write write) {
  PieceOutput output(out, kRoomSlack);
  Writer<PieceOutput> writer(output, tree);
  write(writer);
  output.finish();
}
}  // namespace

void appendBlockHeader(TextBuffer& out, BlockRef block, int level) {
  appendPiece(out, block.tree(), [&](Writer<PieceOutput>& w) { w.header(block, level); });
}

void appendPropertyLine(TextBuffer& out, LineRef line, int level) {
  // The block that holds the line stands at level - 1, its depth counted from 1.
  appendPiece(out, line.tree(),
              [&](Writer<PieceOutput>& w) { w.propertyLine(line, level, level); });
}

void appendBlock(TextBuffer& out, BlockRef block, int level) {
  appendPiece(out, block.tree(), [&](Writer<PieceOutput>& w) { w.block(block, level, level + 1); });
}

void appendBlockEnd(TextBuffer& out, int level) {
  // An end line holds no text: no tree's source is read.
  static const PropertyTree kNoTree;
  appendPiece(out, kNoTree, [&](Writer<PieceOutput>& w) { w.end(level); });
}

}  // namespace pru::proptext

// Writes values on one line in the writer's own forms, through the core's number form.
#include <pru/proptext/value_form.h>

#include <array>
#include <charconv>

#include <pru/proptext/code_page.h>

#include <pru/proptext/text_buffer.h>
#include <pru/proptext/writer.h>

namespace pru::proptext {
namespace {

using pru::proptext::NodeKind;
using pru::proptext::ValueRef;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A character that a quoted run holds as it is, as the writer decides.
constexpr bool isRunChar(char16_t c) {
  return c >= 32 && c <= 127 && c != '\'';
}

std::string_view withSuffix(ScalarBuffer& buffer, char* end, char suffix) {
  *end++ = suffix;
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

// Whether the code page reads every ASCII byte as itself, as the fast path of texts assumes.
bool asciiIsItself() {
  static const bool itself = [] {
    const std::array<char16_t, 256>& table = pru::proptext::ansiToUnicodeTable();
    for (unsigned b = 0; b < 128; ++b) {
      if (table[b] != b) return false;
    }
    return true;
  }();
  return itself;
}

// The writer's quoting of text tokens (quoted parts, # codes, and + with blanks between
// tokens), made from the tokens as the writer makes it from their characters: runs of
// printable ASCII in quotes, every other character as its code. False for a quoted byte above
// 127, whose character depends on the code page and on the rest of its token.
bool appendTokensForm(std::string& out, std::string_view tokens) {
  const std::size_t start = out.size();
  bool inRun = false;
  auto code = [&](unsigned c) {
    if (inRun) out += '\'';
    inRun = false;
    char digits[8] = {'#'};
    out.append(digits, std::to_chars(digits + 1, digits + sizeof digits, c).ptr);
  };
  const char* p = tokens.data();
  const char* const end = p + tokens.size();
  while (p < end) {
    const char c = *p;
    if (c == '\'') {
      for (++p;;) {
        // The run of printable characters up to the next quote or other byte, at once.
        const char* run = p;
        while (p < end && isRunChar(static_cast<unsigned char>(*p))) ++p;
        if (p > run) {
          if (!inRun) out += '\'';
          inRun = true;
          out.append(run, p);
        }
        if (p == end) {  // the reader lets no quoted part run on; a tree built otherwise might
          out.resize(start);
          return false;
        }
        if (*p == '\'') {
          if (p + 1 < end && p[1] == '\'') {  // a quote in the text
            code('\'');
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        const auto byte = static_cast<unsigned char>(*p++);
        if (byte > 127) {
          out.resize(start);
          return false;
        }
        code(byte);
      }
    } else if (c == '#') {
      unsigned value = 0;
      for (++p; p < end && *p >= '0' && *p <= '9'; ++p)
        value = (value * 10 + static_cast<unsigned>(*p - '0')) & 0xFFFF;
      const auto ch = static_cast<char16_t>(value);
      if (isRunChar(ch)) {
        if (!inRun) out += '\'';
        inRun = true;
        out += static_cast<char>(ch);
      } else {
        code(value);
      }
    } else {
      ++p;  // a blank or the + between two tokens
    }
  }
  if (inRun) out += '\'';
  if (out.size() == start) out += "''";
  return true;
}

}  // namespace

void appendTextForm(std::string& out, const pru::proptext::PropertyTree& tree, std::size_t node,
                    std::u16string& scratch) {
  if (!(tree.nodes()[node].flags & pru::proptext::PropertyTree::kValueInArena) && asciiIsItself()) {
    const std::string_view tokens =
        tree.source().substr(tree.viewOffset(node), static_cast<std::size_t>(tree.viewSize(node)));
    if (appendTokensForm(out, tokens)) return;
  }
  appendTextForm(out, ValueRef(tree, node).textView(scratch));
}

std::string_view scalarForm(ValueRef value, ScalarBuffer& buffer) {
  switch (value.kind()) {
    case NodeKind::Integer:
    case NodeKind::Int64: {
      char* end = std::to_chars(buffer, buffer + sizeof buffer, value.integer()).ptr;
      return {buffer, static_cast<std::size_t>(end - buffer)};
    }
    case NodeKind::Float: {
      char* end = pru::proptext::writeNumber(buffer, value.number());
      return {buffer, static_cast<std::size_t>(end - buffer)};
    }
    case NodeKind::Single:
      return withSuffix(
          buffer, pru::proptext::writeNumber(buffer, static_cast<double>(value.single())), 's');
    case NodeKind::Currency:
      return withSuffix(buffer, pru::proptext::writeWholeNumber(buffer, value.integer()), 'c');
    case NodeKind::DateTime:
      return withSuffix(buffer, pru::proptext::writeNumber(buffer, value.number()), 'd');
    case NodeKind::Identifier:
      return value.identifier();
    case NodeKind::Boolean:
      return value.boolean() ? "True" : "False";
    case NodeKind::Nil:
      return "nil";
    case NodeKind::Null:
      return "Null";
    default:
      return {};
  }
}

void appendTextForm(std::string& out, std::u16string_view chars) {
  if (chars.empty()) {
    out += "''";
    return;
  }
  bool inRun = false;
  for (const char16_t c : chars) {
    if (isRunChar(c)) {
      if (!inRun) out += '\'';
      inRun = true;
      out += static_cast<char>(c);
    } else {
      if (inRun) out += '\'';
      inRun = false;
      char code[8] = {'#'};
      char* end = std::to_chars(code + 1, code + sizeof code, static_cast<unsigned>(c)).ptr;
      out.append(code, end);
    }
  }
  if (inRun) out += '\'';
}

void appendValueForm(std::string& out, ValueRef value) {
  switch (value.kind()) {
    case NodeKind::Text: {
      std::u16string scratch;
      appendTextForm(out, value.textView(scratch));
      return;
    }
    case NodeKind::Set: {
      out += '[';
      bool first = true;
      for (pru::proptext::MemberRef member : value.members()) {
        if (!first) out += ", ";
        first = false;
        out += member.name();
      }
      out += ']';
      return;
    }
    case NodeKind::Binary:
      out += '{';
      for (const char b : value.binary()) {
        const auto byte = static_cast<unsigned char>(b);
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0x0F];
      }
      out += '}';
      return;
    case NodeKind::List: {
      out += '(';
      bool first = true;
      for (ValueRef item : value.items()) {
        if (!first) out += ' ';
        first = false;
        appendValueForm(out, item);
      }
      out += ')';
      return;
    }
    case NodeKind::Collection: {
      out += '<';
      bool first = true;
      for (pru::proptext::ItemRef item : value.collectionItems()) {
        if (!first) out += ' ';
        first = false;
        appendItemForm(out, item);
      }
      out += '>';
      return;
    }
    default: {
      ScalarBuffer buffer;
      out += scalarForm(value, buffer);
      return;
    }
  }
}

std::string valueForm(ValueRef value) {
  std::string out;
  appendValueForm(out, value);
  return out;
}

void appendItemForm(std::string& out, pru::proptext::ItemRef item) {
  out += "item";
  for (pru::proptext::LineRef line : item.properties()) {
    out += ' ';
    out += line.path();
    out += " = ";
    appendValueForm(out, line.value());
  }
  out += " end";
}

std::string itemForm(pru::proptext::ItemRef item) {
  std::string out;
  appendItemForm(out, item);
  return out;
}

std::string headerForm(pru::proptext::BlockRef block) {
  pru::proptext::TextBuffer line;
  pru::proptext::appendBlockHeader(line, block, 0);
  std::string_view text = line.view();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace pru::proptext

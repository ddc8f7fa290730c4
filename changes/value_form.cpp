// Writes values on one line in the writer's own forms, through the core's number form.
#include "changes/value_form.h"

#include <charconv>

#include "streaming/text_buffer.h"
#include "streaming/text_writer.h"

namespace changes {
namespace {

using streaming::NodeKind;
using streaming::ValueRef;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A character that a quoted run holds as it is, as the writer decides.
constexpr bool isRunChar(char16_t c) {
  return c >= 32 && c <= 127 && c != '\'';
}

std::string_view withSuffix(ScalarBuffer& buffer, char* end, char suffix) {
  *end++ = suffix;
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

}  // namespace

std::string_view scalarForm(ValueRef value, ScalarBuffer& buffer) {
  switch (value.kind()) {
    case NodeKind::Integer:
    case NodeKind::Int64: {
      char* end = std::to_chars(buffer, buffer + sizeof buffer, value.integer()).ptr;
      return {buffer, static_cast<std::size_t>(end - buffer)};
    }
    case NodeKind::Float: {
      char* end = streaming::writeNumber(buffer, value.number());
      return {buffer, static_cast<std::size_t>(end - buffer)};
    }
    case NodeKind::Single:
      return withSuffix(buffer, streaming::writeNumber(buffer, static_cast<double>(value.single())),
                        's');
    case NodeKind::Currency:
      return withSuffix(buffer, streaming::writeWholeNumber(buffer, value.integer()), 'c');
    case NodeKind::DateTime:
      return withSuffix(buffer, streaming::writeNumber(buffer, value.number()), 'd');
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
      for (streaming::MemberRef member : value.members()) {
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
      for (streaming::ItemRef item : value.collectionItems()) {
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

void appendItemForm(std::string& out, streaming::ItemRef item) {
  out += "item";
  for (streaming::LineRef line : item.properties()) {
    out += ' ';
    out += line.path();
    out += " = ";
    appendValueForm(out, line.value());
  }
  out += " end";
}

std::string itemForm(streaming::ItemRef item) {
  std::string out;
  appendItemForm(out, item);
  return out;
}

std::string headerForm(streaming::BlockRef block) {
  streaming::TextBuffer line;
  streaming::appendBlockHeader(line, block, 0);
  std::string_view text = line.view();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace changes

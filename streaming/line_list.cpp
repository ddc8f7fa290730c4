// Converting lines to and from a list of texts, through the code page.
#include "streaming/line_list.h"

#include <pru/proptext/code_page.h>
#include "streaming/proptext_names.h"

namespace streaming {
namespace {

// Whether the value is a list whose every item is a text.
bool isListOfTexts(ValueRef value) {
  if (!value.is(NodeKind::List)) return false;
  for (ValueRef item : value.items()) {
    if (!item.is(NodeKind::Text)) return false;
  }
  return true;
}

}  // namespace

List listOfLines(const std::vector<std::string>& lines) {
  List list;
  list.items.reserve(lines.size());
  for (const std::string& line : lines) {
    list.items.emplace_back(Text{pru::proptext::ansiToUnicode(line)});
  }
  return list;
}

std::optional<std::vector<std::string>> linesOfList(ValueRef value) {
  if (!isListOfTexts(value)) return std::nullopt;
  std::vector<std::string> lines;
  std::u16string scratch;
  for (ValueRef item : value.items()) {
    lines.push_back(pru::proptext::unicodeToAnsi(item.textView(scratch)));
  }
  return lines;
}

std::optional<std::string> textOfList(ValueRef value) {
  if (!isListOfTexts(value)) return std::nullopt;
  // A text takes at least as many bytes (units) where it is held as it has characters, and
  // a character of a single-byte code page is one byte: room enough without a second
  // decoding, and no growing, which would hold the text twice for a moment.
  std::size_t size = 0;
  for (ValueRef item : value.items()) size += item.heldTextSize() + 2;
  std::string text;
  text.reserve(size);
  std::u16string scratch;
  for (ValueRef item : value.items()) {
    pru::proptext::appendUnicodeAsAnsi(text, item.textView(scratch));
    text += "\r\n";
  }
  return text;
}

}  // namespace streaming

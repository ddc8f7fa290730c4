// Converting lines to and from a list of texts, through the code page.
#include "streaming/line_list.h"

#include "platform/code_page.h"

namespace streaming {

List listOfLines(const std::vector<std::string>& lines) {
  List list;
  list.items.reserve(lines.size());
  for (const std::string& line : lines) {
    list.items.emplace_back(Text{platform::ansiToUnicode(line)});
  }
  return list;
}

std::optional<std::vector<std::string>> linesOfList(const Value& value) {
  const auto* list = value.get<List>();
  if (list == nullptr) return std::nullopt;
  std::vector<std::string> lines;
  lines.reserve(list->items.size());
  for (const Value& item : list->items) {
    const auto* text = item.get<Text>();
    if (text == nullptr) return std::nullopt;
    lines.push_back(platform::unicodeToAnsi(text->chars));
  }
  return lines;
}

}  // namespace streaming

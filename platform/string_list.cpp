// TStringList: the list operations over a vector, and the file's splitting and joining.
#include "platform/string_list.h"

#include <utility>

#include "platform/file_system.h"

namespace platform {

std::string TStringList::Get(int index) const {
  if (index < 0 || index >= Count()) raiseIndexOutOfBounds(index);
  return lines_[static_cast<std::size_t>(index)];
}

void TStringList::Insert(int index, std::string s) {
  if (index < 0 || index > Count()) raiseIndexOutOfBounds(index);
  lines_.insert(lines_.begin() + index, std::move(s));
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count()) raiseIndexOutOfBounds(index);
  lines_.erase(lines_.begin() + index);
}

void TStringList::LoadFromFile(const std::string& name) {
  lines_ = splitLines(readWholeFile(name));
}

void TStringList::SaveToFile(const std::string& name) const {
  replaceFile(name, joinLines(lines_));
}

std::vector<std::string> TStringList::splitLines(std::string_view content) {
  content = content.substr(0, content.find('\0'));
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < content.size()) {
    const std::size_t end = content.find_first_of("\r\n", pos);
    const std::size_t stop = end == std::string_view::npos ? content.size() : end;
    lines.emplace_back(content.substr(pos, stop - pos));
    pos = stop;
    if (pos < content.size() && content[pos] == '\r') ++pos;
    if (pos < content.size() && content[pos] == '\n') ++pos;
  }
  return lines;
}

std::string TStringList::joinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace platform

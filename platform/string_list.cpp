// TStringList: the list operations over a vector, and the file's splitting and joining.
#include "platform/string_list.h"

#include <utility>

#include "platform/file_system.h"

namespace platform {

// Keeps the lines in one vector. The index operations check their range before touching it, and
// the file operations convert between the vector and a whole file's content with splitLines and
// textOfLines. Loading builds the new lines completely before assigning them, so a read that
// throws leaves the old ones in place.
std::string TStringList::Get(int index) const {
  if (index < 0 || index >= Count()) raiseIndexOutOfBounds(index);
  return lines_[static_cast<std::size_t>(index)];
}

void TStringList::Insert(int index, std::string s) {
  // Count() itself is accepted here, unlike in Get and Delete, because Add appends by inserting at
  // that index.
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
  replaceFile(name, textOfLines(lines_));
}

void TStringList::LoadFromFile(const FileReplacement& file) {
  lines_ = splitLines(file.read());
}

void TStringList::SaveToFile(FileReplacement& file) const {
  file.write(textOfLines(lines_));
}

std::vector<std::string> TStringList::splitLines(std::string_view content) {
  std::vector<std::string> lines;
  forEachLine(content, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace platform

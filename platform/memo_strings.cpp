// TMemoStrings: the memo's lines read from its layout and written into its text.
#include "platform/memo_strings.h"

#include "platform/memo.h"
#include "platform/memo_text.h"

namespace platform {

int TMemoStrings::Count() const {
  return static_cast<int>(memo_.laidOutLines().size());
}

std::string TMemoStrings::Get(int index) const {
  const MemoLines& lines = memo_.laidOutLines();
  if (index < 0 || index >= static_cast<int>(lines.size())) raiseIndexOutOfBounds(index);
  return std::string(lines[static_cast<std::size_t>(index)]);
}

std::vector<std::string> TMemoStrings::ToVector() const {
  return memo_.laidOutLines();
}

const MemoLines& TMemoStrings::laidOutLines() const {
  return memo_.laidOutLines();
}

void TMemoStrings::Insert(int index, std::string s) {
  const int count = Count();
  if (index < 0 || index > count) raiseIndexOutOfBounds(index);
  if (index == count) {
    Add(std::move(s));
    return;
  }
  std::vector<std::string> lines = memo_.laidOutLines();
  lines.insert(lines.begin() + index, std::move(s));
  memo_.SetText(textOfLines(lines));
}

void TMemoStrings::Add(std::string s) {
  // Appending keeps the text before it as it is, wrapped paragraphs included.
  memo_.AppendLine(s);
}

void TMemoStrings::Delete(int index) {
  if (index < 0 || index >= Count()) raiseIndexOutOfBounds(index);
  memo_.DeleteLine(index);
}

void TMemoStrings::Clear() {
  memo_.SetText(std::string());
}

void TMemoStrings::SetStrings(std::vector<std::string> strings) {
  std::string text = textOfLines(strings);
  // The strings stand in the text now: they go before the memo takes it.
  std::vector<std::string>().swap(strings);
  SetText(std::move(text));
}

void TMemoStrings::SetText(std::string text) {
  memo_.SetText(std::move(text));
}

}  // namespace platform

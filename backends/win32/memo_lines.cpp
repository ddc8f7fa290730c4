// memoLines: reading the lines of a multi-line EDIT with EM_GETLINECOUNT and EM_GETLINE.
#include "backends/win32/memo_lines.h"

#include <cstring>

namespace backends::win32 {

std::vector<std::string> memoLines(HWND edit) {
  platform::MemoLines lines;
  appendMemoLines(edit, 0, lines);
  return lines;
}

void appendMemoLines(HWND edit, int from, platform::MemoLines& lines) {
  const auto count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  std::string& chars = lines.ownChars();
  for (int i = from; i < count; ++i) {
    // Each line is copied straight to the end of the characters. EM_GETLINE takes the size
    // of the buffer in its first word and copies no null.
    const std::size_t at = chars.size();
    chars.resize(at + kMaxLineLength);
    const auto size = static_cast<WORD>(kMaxLineLength);
    std::memcpy(chars.data() + at, &size, sizeof size);
    const auto copied = static_cast<std::size_t>(SendMessageA(
        edit, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(chars.data() + at)));
    const std::size_t length = copied < kMaxLineLength ? copied : kMaxLineLength;
    chars.resize(at + length);
    lines.pushSpan(at, length);
  }
  if (count > from && !lines.empty() && lines[lines.size() - 1].empty()) {
    lines.erase(lines.size() - 1);
  }
}

}  // namespace backends::win32

// memoLines: reading the lines of a multi-line EDIT with EM_GETLINECOUNT and EM_GETLINE.
#include "backends/win32/memo_lines.h"

#include <cstring>

namespace backends::win32 {

std::vector<std::string> memoLines(HWND edit) {
  std::vector<std::string> lines;
  appendMemoLines(edit, 0, lines);
  return lines;
}

void appendMemoLines(HWND edit, int from, std::vector<std::string>& lines) {
  const auto count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  if (count > from) lines.reserve(lines.size() + static_cast<std::size_t>(count - from));
  std::string buffer(kMaxLineLength, '\0');
  for (int i = from; i < count; ++i) {
    // EM_GETLINE takes the size of the buffer in its first word and copies no null.
    const auto size = static_cast<WORD>(kMaxLineLength);
    std::memcpy(buffer.data(), &size, sizeof size);
    const auto copied = static_cast<std::size_t>(SendMessageA(
        edit, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data())));
    lines.emplace_back(buffer.data(), copied < kMaxLineLength ? copied : kMaxLineLength);
  }
  if (count > from && !lines.empty() && lines.back().empty()) lines.pop_back();
}

}  // namespace backends::win32

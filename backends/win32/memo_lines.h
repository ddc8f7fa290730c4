// memoLines: the lines of a multi-line EDIT as it lays them out.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/memo_lines.h"

namespace backends::win32 {

// The longest line handed out.
inline constexpr std::size_t kMaxLineLength = 4096;

// Each line as the EDIT shows it (a wrapped paragraph is several lines), at most
// kMaxLineLength characters; an empty last line, which the EDIT shows after a final break
// and for an empty text, is not counted.
std::vector<std::string> memoLines(HWND edit);
// The same for the lines from index `from` on, appended to `lines`, which hold their own
// characters.
void appendMemoLines(HWND edit, int from, platform::MemoLines& lines);

}  // namespace backends::win32

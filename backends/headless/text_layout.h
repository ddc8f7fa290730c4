// The headless memo's layout: how a text breaks into lines in a text area of some width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/native.h"

namespace backends::headless {

// The longest line that lines() hands out.
inline constexpr std::size_t kMaxLineLength = 4096;

// The width of a memo's text area: the memo's width less 8 pixels, stopping at INT_MIN.
int textAreaWidth(int memoWidth);

// Every character of the font is this many pixels wide: max(1, MulDiv(|height|, 6, 11)), for
// every height, INT_MIN included.
int characterWidth(const platform::native::FontSpec& font);

// The lines of the text as a memo lays them out (see the model in headless_backend.h): the
// text area holds max(1, textAreaWidth / characterWidth) characters per line.
std::vector<std::string> layOutLines(std::string_view text, int textAreaWidth, int characterWidth,
                                     bool wordWrap);
// The same as spans of the characters that hold the text from `offset` on, pushed to lines.
void layOutLines(std::string_view text, int textAreaWidth, int characterWidth, bool wordWrap,
                 std::size_t offset, platform::MemoLines& lines);

}  // namespace backends::headless

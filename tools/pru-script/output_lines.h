// The lines that pru-script prints for what the program shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/native.h"

namespace pru_script {

// "dialog save NAME" or "dialog open NAME": the name the dialog opens with, nothing after the
// keyword when it is empty.
std::string fileDialogLine(const platform::native::FileDialogRequest& request);
// "dialog color RRGGBB": the colour it opens with, in hexadecimal, red first.
std::string colorDialogLine(const platform::native::ColorDialogRequest& request);
// "dialog font FACE HEIGHT STYLE COLOR": the face (in double quotes when it holds blanks or is
// empty), the height, the style as a set ([fsBold, fsItalic, fsUnderline, fsStrikeOut]: bold
// for a weight above 400) and the colour of the dialog's font in the writer's form
// (clWindowText, clRed, 33023).
std::string fontDialogLine(const platform::native::FontDialogRequest& request,
                           std::int64_t fontColor);
// "message CAPTION: TEXT".
std::string messageLine(std::string_view caption, std::string_view text);

}  // namespace pru_script

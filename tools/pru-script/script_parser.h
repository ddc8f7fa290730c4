// The pru-script language: one step a line, read into steps before anything runs.
//
// A line whose first non-blank character is '#' is a comment, and a blank line is skipped;
// there are no comments after a step. Words are separated by blanks (spaces and tabs); a word
// that holds blanks, or is empty, is written in double quotes ("MS Sans Serif"), with no
// escapes. A CR before the line's LF is dropped. Keywords are lower case. The steps:
//   click NAME            the user clicks the button (the focus moves to it first)
//   answer file PATH      the next dialog confirms the name
//   answer cancel         the next dialog is cancelled
//   answer color R G B    the next dialog confirms the colour (each part 0 to 255)
//   answer font FACE HEIGHT WEIGHT [italic] [underline] [strikeout] [charset N] [color R G B]
//                         the next dialog confirms the font; charset: the user changed the
//                         script to N; color: the user changed the colour selection
//   text LINE|LINE|...    the user replaces the memo's text (everything after the blank that
//                         follows the keyword; "text" alone empties the memo)
//   bounds L T W H        the user moves and resizes the window's frame
//   focus NAME            the user moves the focus to the control
//   dump NAME             prints the component's property text (Memo1, the window...)
//   print NAME.PROPERTY   prints one property's current value
//   file PATH             prints the lines of a file
// A dialog that opens with no answer queued is cancelled.
#pragma once

#include <istream>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/pru-script/script_steps.h"

namespace pru_script {

// One line of a script; nothing for a comment or a blank line. EScriptError with the line
// number for a line that is no step.
std::optional<Step> parseLine(std::string_view text, int line);

// Every step of a script. EScriptError for the first line that is no step.
std::vector<Step> parseScript(std::istream& in);

}  // namespace pru_script

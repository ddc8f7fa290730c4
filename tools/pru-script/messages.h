// The texts of pru-script and pru-script-qt: every message they print is made from these.
#pragma once

#include <string_view>

namespace pru_script {

// The programs' name in their messages, and a script file that does not open.
inline constexpr std::string_view kProgram = "pru-script";
inline constexpr std::string_view kCannotOpen = "cannot open ";

// The dialogs, as a fault names them.
inline constexpr std::string_view kOpenDialog = "open dialog";
inline constexpr std::string_view kSaveDialog = "save dialog";
inline constexpr std::string_view kColorDialog = "colour dialog";
inline constexpr std::string_view kFontDialog = "font dialog";

// The desktop driver's faults: "the " + a dialog + kMissingEnd.
inline constexpr std::string_view kMessageBox = "message box";
inline constexpr std::string_view kMissingStart = "the ";
inline constexpr std::string_view kMissingEnd = " that the program opened never stood in front";
inline constexpr std::string_view kBoxStaysOpen = "the message box did not close on OK";

// The script's faults, and the usage of each step that a fault shows.
inline constexpr std::string_view kUnknownStep = "unknown step: ";
inline constexpr std::string_view kUnterminatedQuote = "a quoted word has no closing quote";
inline constexpr std::string_view kExpected = "expected: ";
inline constexpr std::string_view kUnknownFontOption = "unknown font option: ";
inline constexpr std::string_view kRepeatedFontOption = "font option given twice: ";
inline constexpr std::string_view kClickUsage = "click NAME";
inline constexpr std::string_view kFocusUsage = "focus NAME";
inline constexpr std::string_view kDumpUsage = "dump NAME";
inline constexpr std::string_view kPrintUsage = "print NAME.PROPERTY";
inline constexpr std::string_view kFileUsage = "file PATH";
inline constexpr std::string_view kBoundsUsage =
    "bounds LEFT TOP WIDTH HEIGHT (WIDTH and HEIGHT not negative)";
inline constexpr std::string_view kAnswerUsage =
    "answer file PATH | answer cancel | answer color R G B | answer font FACE HEIGHT WEIGHT "
    "[italic] [underline] [strikeout] [charset N] [color R G B]";
inline constexpr std::string_view kColorUsage = "answer color R G B (each 0 to 255)";
inline constexpr std::string_view kFontUsage =
    "answer font FACE HEIGHT WEIGHT [italic] [underline] [strikeout] [charset N] [color R G B] "
    "(WEIGHT 0 to 1000, N and R G B 0 to 255)";

// The faults of a step run on the program: a component's name + kNotAButton, and the like.
inline constexpr std::string_view kNoWindow = "the main window does not exist";
inline constexpr std::string_view kNoComponent = "no component named ";
inline constexpr std::string_view kNotAButton = " is not a button";
inline constexpr std::string_view kNotAControl = " is not a control on the window";
inline constexpr std::string_view kNoClick = " cannot be clicked";
inline constexpr std::string_view kNoFocus = " cannot take the focus";
inline constexpr std::string_view kNoTyping = "the memo cannot be typed into";
inline constexpr std::string_view kNotMoved = "the window cannot be moved";
inline constexpr std::string_view kUnfitAnswer = "the answer does not fit the ";
inline constexpr std::string_view kUnfitAnswerEnd = " that opened";

// The faults of print.
inline constexpr std::string_view kNoProperty = "no such property: ";
inline constexpr std::string_view kIsObject = "print one of the properties of ";
inline constexpr std::string_view kNoValueForm = "print cannot show the value of ";

}  // namespace pru_script

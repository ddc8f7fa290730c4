// The texts of the Qt backend: its faults at start-up, a dialog without the descriptors it
// needs, and the labels it gives the font dialog.
#pragma once

#include <string_view>

namespace backends::qt {

// Start-up without a display: "<display>: cannot open display", or what was tried.
inline constexpr std::string_view kCannotOpenDisplay = ": cannot open display";
inline constexpr std::string_view kNoDisplayNamed = "DISPLAY and WAYLAND_DISPLAY are not set";
inline constexpr std::string_view kNoQApplication = "The Qt backend needs a QApplication";

// A dialog with too few file descriptors left for it: for the process, for the system.
inline constexpr std::string_view kTooManyOpenFiles = "Too many open files";
inline constexpr std::string_view kTooManyOpenFilesInSystem = "Too many open files in system";

// The font dialog's entry for a character set that has no name of its own; %1 is its number.
inline constexpr char kCharacterSetNumber[] = "Character set %1";

// A word of the font dialog in English, and the same word among the texts of Qt's own dialogs
// (its context and source text), which Qt's translations put in the user's language.
struct QtWord {
  const char* context;
  const char* qtSource;
  const char* english;
};
inline constexpr QtWord kFontTitle{"QFontDialog", "&Font", "Font"};
inline constexpr QtWord kFontLabel{"QFontDialog", "&Font", "Font"};
inline constexpr QtWord kSizeLabel{"QFontDialog", "&Size", "Size"};
inline constexpr QtWord kStyleLabel{"QFontDialog", "Font st&yle", "Style"};
inline constexpr QtWord kColorLabel{"QPrintSettingsOutput", "Color", "Color"};
inline constexpr QtWord kScriptLabel{"QFontDialog", "Wr&iting System", "Script"};
inline constexpr QtWord kItalic{"QFontDatabase", "Italic", "Italic"};
inline constexpr QtWord kUnderline{"QFontDialog", "&Underline", "Underline"};
inline constexpr QtWord kStrikeout{"QFontDialog", "Stri&keout", "Strikeout"};
// The weights from 100 to 900.
inline constexpr QtWord kWeightNames[] = {
    {"QFontDatabase", "Thin", "Thin"},     {"QFontDatabase", "Extra Light", "ExtraLight"},
    {"QFontDatabase", "Light", "Light"},   {"QFontDatabase", "Normal", "Regular"},
    {"QFontDatabase", "Medium", "Medium"}, {"QFontDatabase", "Demi Bold", "SemiBold"},
    {"QFontDatabase", "Bold", "Bold"},     {"QFontDatabase", "Extra Bold", "ExtraBold"},
    {"QFontDatabase", "Black", "Black"}};

}  // namespace backends::qt

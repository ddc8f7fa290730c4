// The window's own lines as "Guardar prop. Form" saves them at start-up, in the pieces between
// which the cases of the window tests put their own lines.
#pragma once

#include <string>

namespace testing_support::saved_window {

inline const std::string kObjectLine = "object Pru: TPru\n";
inline const std::string kPlacement = "  Left = 362\n  Top = 189\n";
inline const std::string kSize = "  Width = 364\n  Height = 220\n";
inline const std::string kActive = "  ActiveControl = Button3\n";
inline const std::string kCaption = "  Caption = 'Pru'\n";
inline const std::string kColorAndFont =
    "  Color = clBtnFace\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  OldCreateOrder = False\n";
inline const std::string kVisible = "  Visible = True\n";
inline const std::string kScale = "  PixelsPerInch = 96\n  TextHeight = 13\n";
inline const std::string kEnd = "end\n\n";

// Every own line between the object line and the end, in the saved order.
inline const std::string kOwnLines =
    kPlacement + kSize + kActive + kCaption + kColorAndFont + kVisible + kScale;

}  // namespace testing_support::saved_window

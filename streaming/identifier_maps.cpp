// The identifier maps of colours, character sets and cursors.
#include "streaming/identifier_maps.h"

namespace streaming {

// Supplies three fixed tables that pair identifiers with integer values and serve both directions:
// nameOf for writing, valueOf for reading. Each table is a function-local static, built on the
// first call and shared by reference afterwards, so callers need no set-up order. Entry order
// matters only where two names share a value, because nameOf returns the first match.
const IdentMap& colorMap() {
  // Red is the low byte and blue the high one: clRed is 0x0000FF, clBlue 0xFF0000. System colours
  // must go through systemColor to get the sign that nameOf compares: index 15 is 0x8000000F, held
  // as -2147483633, and the positive 2147483663 would not match.
  static const IdentMap map({
      {"clBlack", 0x000000},
      {"clMaroon", 0x000080},
      {"clGreen", 0x008000},
      {"clOlive", 0x008080},
      {"clNavy", 0x800000},
      {"clPurple", 0x800080},
      {"clTeal", 0x808000},
      {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0},
      {"clRed", 0x0000FF},
      {"clLime", 0x00FF00},
      {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},
      {"clFuchsia", 0xFF00FF},
      {"clAqua", 0xFFFF00},
      {"clWhite", 0xFFFFFF},
      {"clMoneyGreen", 0xC0DCC0},
      {"clSkyBlue", 0xF0CAA6},
      {"clCream", 0xF0FBFF},
      {"clMedGray", 0xA4A0A0},
      {"clNone", 0x1FFFFFFF},
      {"clDefault", 0x20000000},
      {"clScrollBar", systemColor(0)},
      {"clBackground", systemColor(1)},
      {"clActiveCaption", systemColor(2)},
      {"clInactiveCaption", systemColor(3)},
      {"clMenu", systemColor(4)},
      {"clWindow", systemColor(5)},
      {"clWindowFrame", systemColor(6)},
      {"clMenuText", systemColor(7)},
      {"clWindowText", systemColor(8)},
      {"clCaptionText", systemColor(9)},
      {"clActiveBorder", systemColor(10)},
      {"clInactiveBorder", systemColor(11)},
      {"clAppWorkSpace", systemColor(12)},
      {"clHighlight", systemColor(13)},
      {"clHighlightText", systemColor(14)},
      {"clBtnFace", systemColor(15)},
      {"clBtnShadow", systemColor(16)},
      {"clGrayText", systemColor(17)},
      {"clBtnText", systemColor(18)},
      {"clInactiveCaptionText", systemColor(19)},
      {"clBtnHighlight", systemColor(20)},
      {"cl3DDkShadow", systemColor(21)},
      {"cl3DLight", systemColor(22)},
      {"clInfoText", systemColor(23)},
      {"clInfoBk", systemColor(24)},
      // Index 25 has no identifier.
      {"clHotLight", systemColor(26)},
      {"clGradientActiveCaption", systemColor(27)},
      {"clGradientInactiveCaption", systemColor(28)},
      {"clMenuHighlight", systemColor(29)},
      {"clMenuBar", systemColor(30)},
  });
  return map;
}

// The values are sparse and none repeats, so each converts to one name and back. A value in a gap,
// such as 3, has no name, and an integer property using this map is then written as a number.
const IdentMap& charsetMap() {
  static const IdentMap map({
      {"ANSI_CHARSET", 0},
      {"DEFAULT_CHARSET", 1},
      {"SYMBOL_CHARSET", 2},
      {"MAC_CHARSET", 77},
      {"SHIFTJIS_CHARSET", 128},
      {"HANGEUL_CHARSET", 129},
      {"JOHAB_CHARSET", 130},
      {"GB2312_CHARSET", 134},
      {"CHINESEBIG5_CHARSET", 136},
      {"GREEK_CHARSET", 161},
      {"TURKISH_CHARSET", 162},
      {"HEBREW_CHARSET", 177},
      {"ARABIC_CHARSET", 178},
      {"BALTIC_CHARSET", 186},
      {"RUSSIAN_CHARSET", 204},
      {"THAI_CHARSET", 222},
      {"EASTEUROPE_CHARSET", 238},
      {"OEM_CHARSET", 255},
  });
  return map;
}

// Apart from crDefault the values are negative. There is no entry for -1 or -5, so nameOf gives
// nothing for them.
const IdentMap& cursorMap() {
  // Add an alias after the entry whose name should be written; placed earlier, it would change the
  // output for that value.
  static const IdentMap map({
      {"crDefault", 0},   {"crArrow", -2},      {"crCross", -3},      {"crIBeam", -4},
      {"crSizeNESW", -6}, {"crSizeNS", -7},     {"crSizeNWSE", -8},   {"crSizeWE", -9},
      {"crUpArrow", -10}, {"crHourGlass", -11}, {"crDrag", -12},      {"crNoDrop", -13},
      {"crHSplit", -14},  {"crVSplit", -15},    {"crMultiDrag", -16}, {"crSQLWait", -17},
      {"crNo", -18},      {"crAppStart", -19},  {"crHelp", -20},      {"crHandPoint", -21},
      {"crSizeAll", -22}, {"crSize", -22},
  });
  return map;
}

}  // namespace streaming

// The identifier maps of colours, character sets and cursors, in both directions.
#include "streaming/identifier_maps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using streaming::IdentMap;

// Compares the streaming code's three identifier maps with tables written out here by hand, so
// that a lost, added, moved or renumbered entry fails a test. The tables hold MapEntry values,
// entriesOf brings a map into the same form, and kMaps pairs each map's accessor with its table
// for the tests that loop over all three. Names are looked up in three spellings; values must give
// the first name that stands for them. Gaps between the table values are tried by hand at the end.
struct MapEntry {
  std::string name;
  std::int64_t value;
};

// Keeps the map's own order, because the vectors are compared position by position.
std::vector<MapEntry> entriesOf(const IdentMap& map) {
  std::vector<MapEntry> result;
  for (const IdentMap::Entry& entry : map.entries()) {
    result.push_back({std::string(entry.name), entry.value});
  }
  return result;
}

// The comparison of two vectors finds this operator through the namespace of MapEntry, so both
// must stay in the same one.
bool operator==(const MapEntry& a, const MapEntry& b) {
  return a.name == b.name && a.value == b.value;
}

// Shifts only the ASCII letters, whatever the locale; digits and underscores stay, so "cl3DLight"
// becomes "cl3dlight".
std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// A system colour: 0x80000000 plus its index, as a signed 32-bit value.
constexpr std::int64_t sys(std::int64_t index) {
  // The LL suffix keeps the sum in 64 bits: sys(5) is -2147483643, whose low 32 bits are
  // 0x80000005.
  return -2147483648LL + index;
}

// The order is part of what is tested. Red is the lowest byte of a plain colour, so clRed is
// 0x0000FF and clBlue 0xFF0000.
const std::vector<MapEntry> kColors = {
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
    {"clScrollBar", sys(0)},
    {"clBackground", sys(1)},
    {"clActiveCaption", sys(2)},
    {"clInactiveCaption", sys(3)},
    {"clMenu", sys(4)},
    {"clWindow", sys(5)},
    {"clWindowFrame", sys(6)},
    {"clMenuText", sys(7)},
    {"clWindowText", sys(8)},
    {"clCaptionText", sys(9)},
    {"clActiveBorder", sys(10)},
    {"clInactiveBorder", sys(11)},
    {"clAppWorkSpace", sys(12)},
    {"clHighlight", sys(13)},
    {"clHighlightText", sys(14)},
    {"clBtnFace", sys(15)},
    {"clBtnShadow", sys(16)},
    {"clGrayText", sys(17)},
    {"clBtnText", sys(18)},
    {"clInactiveCaptionText", sys(19)},
    {"clBtnHighlight", sys(20)},
    {"cl3DDkShadow", sys(21)},
    {"cl3DLight", sys(22)},
    {"clInfoText", sys(23)},
    {"clInfoBk", sys(24)},
    {"clHotLight", sys(26)},
    {"clGradientActiveCaption", sys(27)},
    {"clGradientInactiveCaption", sys(28)},
    {"clMenuHighlight", sys(29)},
    {"clMenuBar", sys(30)},
};

const std::vector<MapEntry> kCharsets = {
    {"ANSI_CHARSET", 0},     {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},     {"SHIFTJIS_CHARSET", 128},   {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},  {"GB2312_CHARSET", 134},     {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},  {"TURKISH_CHARSET", 162},    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178}, {"BALTIC_CHARSET", 186},     {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},   {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

// crSizeAll and crSize share -22, and their order decides which of them is written; swapping them
// would change saved texts.
const std::vector<MapEntry> kCursors = {
    {"crDefault", 0},   {"crArrow", -2},      {"crCross", -3},      {"crIBeam", -4},
    {"crSizeNESW", -6}, {"crSizeNS", -7},     {"crSizeNWSE", -8},   {"crSizeWE", -9},
    {"crUpArrow", -10}, {"crHourGlass", -11}, {"crDrag", -12},      {"crNoDrop", -13},
    {"crHSplit", -14},  {"crVSplit", -15},    {"crMultiDrag", -16}, {"crSQLWait", -17},
    {"crNo", -18},      {"crAppStart", -19},  {"crHelp", -20},      {"crHandPoint", -21},
    {"crSizeAll", -22}, {"crSize", -22},
};

struct MapCase {
  const char* label;
  // A function rather than a reference, so that the map is fetched when a test runs and not while
  // this file's constants are initialised.
  const IdentMap& (*map)();
  const std::vector<MapEntry>* expected;
};

const MapCase kMaps[] = {
    {"colors", &streaming::colorMap, &kColors},
    {"charsets", &streaming::charsetMap, &kCharsets},
    {"cursors", &streaming::cursorMap, &kCursors},
};

TEST(IdentifierMaps, HoldExactlyTheEntriesInOrder) {
  for (const MapCase& c : kMaps) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(entriesOf(c.map()), *c.expected);
  }
}

TEST(IdentifierMaps, ReadEveryIdentifierInAnyCase) {
  for (const MapCase& c : kMaps) {
    SCOPED_TRACE(c.label);
    // crSize takes part here, unlike in the writing test: reading it and reading crSizeAll must
    // both give -22.
    for (const MapEntry& entry : *c.expected) {
      EXPECT_EQ(c.map().valueOf(entry.name), entry.value) << entry.name;
      EXPECT_EQ(c.map().valueOf(lowerCase(entry.name)), entry.value) << entry.name;
      EXPECT_EQ(c.map().valueOf(upperCase(entry.name)), entry.value) << entry.name;
    }
    // No table holds this name, so one lookup serves all three maps.
    EXPECT_EQ(c.map().valueOf("clFoo"), std::nullopt);
    EXPECT_EQ(c.map().valueOf(""), std::nullopt);
  }
}

TEST(IdentifierMaps, WriteEveryValueAsItsFirstIdentifier) {
  for (const MapCase& c : kMaps) {
    SCOPED_TRACE(c.label);
    for (const MapEntry& entry : *c.expected) {
      if (entry.name == "crSize") continue;  // shares its value with crSizeAll
      EXPECT_EQ(c.map().nameOf(entry.value), entry.name);
    }
  }
  EXPECT_EQ(streaming::cursorMap().nameOf(-22), "crSizeAll");
}

TEST(IdentifierMaps, HaveNoIdentifierForOtherValues) {
  // Index 25 is the gap between clInfoBk (24) and clHotLight (26).
  EXPECT_EQ(streaming::colorMap().nameOf(sys(25)), std::nullopt);
  EXPECT_EQ(streaming::colorMap().nameOf(33023), std::nullopt);  // RGB(255, 128, 0)
  // -1 lies between crDefault and crArrow, -5 between crIBeam and crSizeNESW, and -23 just below
  // the lowest value.
  EXPECT_EQ(streaming::cursorMap().nameOf(-1), std::nullopt);
  EXPECT_EQ(streaming::cursorMap().nameOf(-5), std::nullopt);
  EXPECT_EQ(streaming::cursorMap().nameOf(-23), std::nullopt);
  EXPECT_EQ(streaming::charsetMap().nameOf(3), std::nullopt);
  // One past OEM_CHARSET. Cut down to a byte, 256 would become 0 and wrongly give ANSI_CHARSET.
  EXPECT_EQ(streaming::charsetMap().nameOf(256), std::nullopt);
}

}  // namespace

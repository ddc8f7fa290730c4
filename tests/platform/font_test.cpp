// TFont: the starting font, the change rule, the 31-character name, points and pixels.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::TFont;

TEST(FontTest, StartsAsTheWindowsFont) {
  // The pixels per inch passed here fix how Height and Size relate. A height of -11 at 96 is 11 *
  // 72 / 96 = 8.25 points, which Size gives as 8.
  const TFont font(96);
  EXPECT_EQ(font.Charset(), 1);
  EXPECT_EQ(font.Color(), platform::clWindowText);
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Pitch(), platform::fpDefault);
  EXPECT_EQ(font.Style(), 0u);
  EXPECT_EQ(font.Size(), 8);
}

TEST(FontTest, ReportsOnlyRealChanges) {
  struct Setter {
    const char* name;
    std::function<void(TFont&)> same;
    std::function<void(TFont&)> other;
  };
  // In each row, same writes the value a new font already has and other writes a different one.
  // Size has no value of its own to compare: 8 points come out as the height -11 already there,
  // while 10 points give -13.
  const Setter setters[] = {
      {"Charset", [](TFont& f) { f.SetCharset(1); }, [](TFont& f) { f.SetCharset(0); }},
      {"Color", [](TFont& f) { f.SetColor(platform::clWindowText); },
       [](TFont& f) { f.SetColor(platform::clRed); }},
      {"Height", [](TFont& f) { f.SetHeight(-11); }, [](TFont& f) { f.SetHeight(-13); }},
      {"Name", [](TFont& f) { f.SetName("MS Sans Serif"); }, [](TFont& f) { f.SetName("Arial"); }},
      {"Pitch", [](TFont& f) { f.SetPitch(platform::fpDefault); },
       [](TFont& f) { f.SetPitch(platform::fpFixed); }},
      {"Size", [](TFont& f) { f.SetSize(8); }, [](TFont& f) { f.SetSize(10); }},
      {"Style", [](TFont& f) { f.SetStyle(0); },
       [](TFont& f) { f.SetStyle(platform::memberBit(platform::fsBold)); }},
  };
  for (const Setter& setter : setters) {
    // Each row needs a fresh font, because the rows count on the starting values and other has
    // changed them.
    TFont font(96);
    int changes = 0;
    font.SetOnChange([&] { ++changes; });
    setter.same(font);
    EXPECT_EQ(changes, 0) << setter.name;
    setter.other(font);
    EXPECT_EQ(changes, 1) << setter.name;
  }
}

TEST(FontTest, KeepsTheFirst31CharactersOfAName) {
  TFont font(96);
  int changes = 0;
  font.SetOnChange([&] { ++changes; });
  // The 26 letters and 5 digits make exactly 31 characters, so anything appended falls beyond the
  // limit.
  const std::string name31 = "Abcdefghijklmnopqrstuvwxyz01234";
  font.SetName(name31 + "56789");
  EXPECT_EQ(font.Name(), name31);
  EXPECT_EQ(changes, 1);
  // A longer name whose first 31 characters are the current name changes nothing.
  font.SetName(name31 + "X");
  EXPECT_EQ(changes, 1);
}

TEST(FontTest, ConvertsPointsAndPixelsAtItsPixelsPerInch) {
  TFont font(96);
  font.SetSize(10);
  // 10 * 96 / 72 = 13.33 rounds to 13 pixels, and back again 13 * 72 / 96 = 9.75 rounds to 10.
  EXPECT_EQ(font.Height(), -13);
  EXPECT_EQ(font.Size(), 10);
  TFont large(120);
  large.SetSize(8);
  // The same -13 stands for 8 points here: 8 * 120 / 72 = 13.33, and 13 * 72 / 120 = 7.8 rounds to
  // 8.
  EXPECT_EQ(large.Height(), -13);
  EXPECT_EQ(large.Size(), 8);
}

TEST(FontTest, AssignTakesEveryValueWithOneReport) {
  TFont source(96);
  source.SetName("Arial");
  source.SetHeight(-13);
  source.SetPitch(platform::fpVariable);
  source.SetStyle(platform::memberBit(platform::fsBold) | platform::memberBit(platform::fsItalic));
  source.SetCharset(0);
  source.SetColor(0x0080FF);
  TFont target(96);
  int changes = 0;
  target.SetOnChange([&] { ++changes; });
  target.Assign(source);
  EXPECT_TRUE(target == source);
  EXPECT_EQ(changes, 1);
  // The second Assign finds equal values, so the count stays at 1.
  target.Assign(source);
  EXPECT_EQ(changes, 1);
}

}  // namespace

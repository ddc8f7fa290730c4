/*
 * Pins the conversions between Windows-1252 bytes, UTF-16 and UTF-8, including what replaces input
 * that has no counterpart.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, MapsTheWindows1252HighHalf) {
  // Windows-1252 assigns no character to byte 81, so it passes through as U+0081.
  EXPECT_EQ(platform::ansiToUnicode("\x80\xF3\x9F\x81"),
            std::u16string(u"\u20AC\u00F3\u0178\u0081"));
  EXPECT_EQ(platform::unicodeToAnsi(u"\u20AC\u00F3\u0178\u0081"), "\x80\xF3\x9F\x81");
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  // Byte 0 comes first, so a conversion that stopped at NUL would lose everything.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(platform::unicodeToAnsi(platform::ansiToUnicode(all)), all);
}

TEST(CodePage, WhatTheCodePageLacksBecomesAQuestionMark) {
  EXPECT_EQ(platform::unicodeToAnsi(u"a\u0416b"), "a?b");
  EXPECT_EQ(platform::unicodeToAnsi(u"\U0001F600"), "?");  // a surrogate pair is one character
}

TEST(CodePage, Utf8ConvertsBothWays) {
  EXPECT_EQ(platform::utf8ToAnsi("grabaci\xC3\xB3n \xE2\x82\xAC"), "grabaci\xF3n \x80");
  EXPECT_EQ(platform::ansiToUtf8("grabaci\xF3n \x80"), "grabaci\xC3\xB3n \xE2\x82\xAC");
  EXPECT_EQ(platform::utf8ToAnsi("\xC3"), "?");  // a cut sequence
}

}  // namespace

// The system's ANSI code page on Windows: conversions through the system, its default
// character for what the code page lacks, and no look-alike replacements.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include <pru/proptext/code_page.h>

namespace {

TEST(CodePageWin32, TheTableIsTheSystemsCodePage) {
  const auto& table = pru::proptext::ansiToUnicodeTable();
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t wide = 0;
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1), 1) << b;
    EXPECT_EQ(table[b], static_cast<char16_t>(wide)) << b;
  }
}

TEST(CodePageWin32, EveryByteSurvivesARoundTrip) {
  // The tests run with Windows-1252 as the ANSI code page, as a Western system has it.
  ASSERT_EQ(GetACP(), 1252u);
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string unicode = pru::proptext::ansiToUnicode(all);
  ASSERT_EQ(unicode.size(), 256u);
  EXPECT_EQ(unicode[0xF3], u'\u00F3');
  EXPECT_EQ(unicode[0x80], u'\u20AC');
  EXPECT_EQ(unicode[0], u'\0');
  EXPECT_EQ(pru::proptext::unicodeToAnsi(unicode), all);
}

TEST(CodePageWin32, WhatTheCodePageLacksBecomesItsDefaultCharacter) {
  EXPECT_EQ(pru::proptext::ansiReplacementChar(), '?');
  const struct {
    const char* what;
    std::u16string text;
    std::string expected;
  } cases[] = {
      {"Cyrillic", u"a\u0416b", "a?b"},
      {"a surrogate pair is one character", u"\U0001F600", "?"},
      // Never the letter or sign that it looks like.
      {"A with macron", u"\u0100", "?"},
      {"full-width quote and less-than", u"\uFF07\uFF1C", "??"},
      {"infinity", u"\u221E", "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pru::proptext::unicodeToAnsi(c.text), c.expected);
  }
}

TEST(CodePageWin32, Utf8ConvertsBothWays) {
  EXPECT_EQ(pru::proptext::utf8ToAnsi("grabaci\xC3\xB3n \xE2\x82\xAC"), "grabaci\xF3n \x80");
  EXPECT_EQ(pru::proptext::ansiToUtf8("grabaci\xF3n \x80"), "grabaci\xC3\xB3n \xE2\x82\xAC");
  EXPECT_EQ(pru::proptext::utf8ToAnsi("\xC3"), "?");  // a cut sequence
  EXPECT_EQ(pru::proptext::utf8ToAnsi(""), "");
  EXPECT_EQ(pru::proptext::ansiToUtf8(""), "");
}

}  // namespace

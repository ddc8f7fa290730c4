#include <pru/proptext/code_page.h>

#include <gtest/gtest.h>

namespace {

TEST(CodePage, MapsTheWindows1252HighHalf) {
  EXPECT_EQ(pru::proptext::ansiToUnicode("\x80\xF3\x9F\x81"),
            std::u16string(u"\u20AC\u00F3\u0178\u0081"));
  EXPECT_EQ(pru::proptext::unicodeToAnsi(u"\u20AC\u00F3\u0178\u0081"), "\x80\xF3\x9F\x81");
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(pru::proptext::unicodeToAnsi(pru::proptext::ansiToUnicode(all)), all);
}

TEST(CodePage, WhatTheCodePageLacksBecomesAQuestionMark) {
  EXPECT_EQ(pru::proptext::unicodeToAnsi(u"a\u0416b"), "a?b");
  EXPECT_EQ(pru::proptext::unicodeToAnsi(u"\U0001F600"), "?");  // a surrogate pair is one character
}

TEST(CodePage, Utf8ConvertsBothWays) {
  EXPECT_EQ(pru::proptext::utf8ToAnsi("grabaci\xC3\xB3n \xE2\x82\xAC"), "grabaci\xF3n \x80");
  EXPECT_EQ(pru::proptext::ansiToUtf8("grabaci\xF3n \x80"), "grabaci\xC3\xB3n \xE2\x82\xAC");
  EXPECT_EQ(pru::proptext::utf8ToAnsi("\xC3"), "?");  // a cut sequence
}

// Long texts go through in blocks of plain ASCII: a character beyond ASCII, one that the code
// page lacks or a surrogate pair converts as it does alone, wherever it stands in a block.
TEST(CodePage, ConvertsACharacterAtEveryPlaceOfALongText) {
  struct Case {
    std::u16string unicode;
    char byte;
    bool held;
  };
  const Case cases[] = {{u"\u00F3", '\xF3', true},
                        {u"\u20AC", '\x80', true},
                        {u"\u0416", '?', false},
                        {u"\U0001F600", '?', false}};
  for (const Case& c : cases) {
    for (std::size_t at = 0; at < 40; ++at) {
      std::u16string wide(40, u'a');
      wide.replace(at, 1, c.unicode);
      std::string narrow(40, 'a');
      narrow[at] = c.byte;
      std::string out = "x";
      EXPECT_EQ(pru::proptext::appendUnicodeAsAnsi(out, wide), c.held) << at;
      EXPECT_EQ(out, "x" + narrow) << at;
      if (c.held) {
        EXPECT_EQ(pru::proptext::ansiToUnicode(narrow), wide) << at;
      }
    }
  }
}

}  // namespace

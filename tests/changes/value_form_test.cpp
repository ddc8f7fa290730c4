// The one-line forms of texts: made straight from a text's tokens, they are what the writer
// makes of the decoded characters, however the tokens were written.
#include <pru/proptext/value_form.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "tests/support/random_trees.h"

namespace {

using changes_testing::Random;

// The form from the tokens, and the form from the decoded characters, of the text of the line
// "T = <tokens>".
std::pair<std::string, std::string> forms(const std::string& tokens) {
  const pru::proptext::PropertyTree tree =
      pru::proptext::readPropertyText("object A: TA\r\n  T = " + tokens + "\r\nend\r\n");
  const pru::proptext::LineRef line = *tree.root().properties().begin();
  std::string fromTokens, fromChars;
  std::u16string scratch;
  pru::proptext::appendTextForm(fromTokens, tree, line.index(), scratch);
  pru::proptext::appendTextForm(fromChars, line.value().text());
  return {fromTokens, fromChars};
}

TEST(TextForm, FromTokensAsFromCharacters) {
  const std::vector<std::string> cases = {
      "''",     "'a'",       "'it''s'", "''''",      "'a' + 'b'",  "'a'+\r\n'b'",     "#97#98",
      "#39",    "#0097",     "#",       "'' + 'a'",  "#13#10'x'",  "'a'#9'b'",        "#8364",
      "#65536", "#70000'z'", "'\x7f'",  "'caf\xe9'", "'\xe9'#300", "'a' + #13 + 'b'", "'a'#39'b'",
      "#32#33", "'x'#0'y'"};
  for (const std::string& tokens : cases) {
    const auto [fromTokens, fromChars] = forms(tokens);
    EXPECT_EQ(fromTokens, fromChars) << tokens;
  }
  EXPECT_EQ(forms("'a' + 'b'").first, "'ab'");
  EXPECT_EQ(forms("'it''s'").first, "'it'#39's'");
  EXPECT_EQ(forms("#0097#13").first, "'a'#13");
}

// Texts of any characters, as the writer splits them over lines.
TEST(TextForm, FromTheWritersTokensOfAnyText) {
  for (int seed = 1; seed <= 300; ++seed) {
    Random r(seed);
    std::u16string chars;
    const int n = r.below(200);
    for (int i = 0; i < n; ++i) {
      const int roll = r.below(10);
      chars += static_cast<char16_t>(roll < 6   ? 32 + r.below(96)
                                     : roll < 8 ? r.below(32)
                                                : r.below(70000));
    }
    pru::proptext::ObjectBlock block;
    block.className = "TA";
    block.properties.push_back({"T", pru::proptext::Text{chars}});
    const std::string text = pru::proptext::writePropertyText(block);
    const std::string tokens =
        text.substr(text.find(" = ") + 3, text.rfind("\r\nend") - text.find(" = ") - 3);
    const auto [fromTokens, fromChars] = forms(tokens);
    EXPECT_EQ(fromTokens, fromChars) << "seed " << seed;
  }
}

}  // namespace

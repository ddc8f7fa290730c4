// Where text follows the root block: found for every kind of text after the outermost "end",
// with its line, while reading goes on ignoring it.
#include <pru/proptext/reader.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/exception.h"

namespace {

using pru::proptext::textAfterRoot;

struct Case {
  const char* name;
  std::string text;
  std::optional<std::size_t> offset;  // nothing: no text after the root
  std::size_t line;
};

TEST(TextAfterRoot, FindsTheFirstByteThatIsNotABlank) {
  const std::string block = "object A: TA\r\n  X = 1\r\nend";
  const Case cases[] = {
      {"nothing after", block, std::nullopt, 0},
      {"blanks and line ends", block + "\r\n\r\n \t\r\n", std::nullopt, 0},
      {"an appended object", block + "\r\nobject B: TB\r\nend\r\n", block.size() + 2, 4},
      {"a word on the end's line", block + " x", block.size() + 1, 3},
      {"a text", block + "\n'a'", block.size() + 1, 4},
      {"a NUL, where reading stops", block + std::string("\n\0x", 3), block.size() + 1, 4},
      {"far past the reader's first window",
       "object A: TA\n" + std::string(100000, '\n') + "end\n\nz", 100000 + 13 + 5, 100000 + 4},
  };
  pru::proptext::TextReader reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = textAfterRoot(c.text);
    ASSERT_EQ(found.has_value(), c.offset.has_value());
    reader.check(c.text);
    EXPECT_EQ(reader.textAfterRoot().has_value(), found.has_value());
    // Read and found in one pass: the tree takes the text only when nothing follows its root.
    std::string text = c.text;
    std::optional<pru::proptext::TextAfterRoot> after;
    const pru::proptext::PropertyTree taken = pru::proptext::readPropertyText(text, after);
    ASSERT_EQ(after.has_value(), found.has_value());
    EXPECT_EQ(taken.empty(), found.has_value());
    if (!found) {
      EXPECT_EQ(taken.root().name(), "A");
      EXPECT_EQ(taken.source(), c.text);
      continue;
    }
    EXPECT_EQ(after->offset, found->offset);
    EXPECT_EQ(after->line, found->line);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(found->offset, *c.offset);
    EXPECT_EQ(found->line, c.line);
    // The reader itself reads the root block alone; a reader used again tells the same after
    // a read and after a check.
    const pru::proptext::PropertyTree tree = pru::proptext::readPropertyText(c.text);
    EXPECT_EQ(tree.root().name(), "A");
    for (const bool build : {true, false}) {
      if (build) {
        reader.read(c.text);
      } else {
        reader.check(c.text);
      }
      const auto again = reader.textAfterRoot();
      ASSERT_TRUE(again.has_value());
      EXPECT_EQ(again->offset, found->offset);
      EXPECT_EQ(again->line, found->line);
    }
  }
}

TEST(TextAfterRoot, AFaultIsTheReadersFault) {
  try {
    textAfterRoot("object A: TA\n  X 1\nend\nobject");
    FAIL() << "no fault";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.message(), "''='' expected on line 2");
  }
  // A fault of the one-pass read leaves the text with its caller.
  std::string text = "object A: TA\n  X 1\nend\n";
  std::optional<pru::proptext::TextAfterRoot> after;
  EXPECT_THROW(pru::proptext::readPropertyText(text, after), platform::Exception);
  EXPECT_EQ(text, "object A: TA\n  X 1\nend\n");
}

}  // namespace

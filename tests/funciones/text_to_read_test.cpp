// The text that a property file is read as: the content's lines, split as a line list splits
// them, under the header, each followed by LF; and a content with no line.
#include "funciones/text_to_read.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/exception.h"
#include "tests/platform/expect_failure.h"

namespace funciones {
namespace {

TEST(TextToRead, JoinsTheLinesAfterTheFirstUnderTheHeader) {
  struct Case {
    const char* name;
    std::string content;
    std::string text;
  };
  const Case cases[] = {
      {"CrLf", "x\r\na\r\n\r\nb\r\n", "H\na\n\nb\n"},
      {"LfAndCr", "x\na\rb\n", "H\na\nb\n"},
      {"LfCrIsTwoBreaks", "x\n\ra\n\r", "H\n\na\n\n"},
      {"NoFinalBreak", "x\r\na\r\nb", "H\na\nb\n"},
      {"OneLine", "object X: Y", "H\n"},
      {"OneBreak", "\r\n", "H\n"},
      {"ABreakAfterTheLastLineAndAnEmptyLine", "x\r\nend\r\n\r\n", "H\nend\n\n"},
      {"NulEndsTheContent", std::string("x\na\0b\n", 6), "H\na\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(textToRead(c.content, "H"), c.text);
  }
}

TEST(TextToRead, AContentWithoutLinesHasNoPlaceForTheHeader) {
  for (const std::string& content : {std::string(), std::string("\0x\r\n", 4)}) {
    testing_support::expectFailure<platform::EStringListError>(
        [&] { textToRead(content, "H"); }, "EStringListError", "List index out of bounds (1)");
  }
}

}  // namespace
}  // namespace funciones

// Faults of a text as data: the place of a parser or conversion error as fields, the same
// fault from the throwing and the non-throwing entries.
#include <gtest/gtest.h>

#include <string>

#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>

namespace {

using namespace pru::proptext;

// Checks that one fault in a property text is reported alike whichever entry meets it. Each text
// goes through tryReadPropertyText, which returns the error as data, then through
// readPropertyText, which throws it, and then through tryCheckPropertyText, which returns only an
// error. The second test shows that a TextReader and its caller can carry on after a fault.
TEST(ReadErrors, TheFaultsPlaceAsFieldsAndTheMessageAsBefore) {
  const struct {
    const char* text;
    const char* className;
    const char* message;
    TextPosition at;
  } cases[] = {
      {"object A: TA\n  Left 8\nend\n", "EParserError", "''='' expected on line 2", {2, 8, 20}},
      {"object A: TA\r\n  S = 'x\r\nend\r\n",
       "EParserError",
       "Invalid string constant on line 2",
       {2, 7, 20}},
      {"object A: TA\n  B = {0A1}\nend\n",
       "EParserError",
       "Invalid binary value on line 2",
       {2, 10, 22}},
      {"object A: TA\n  I = 99999999999999999999\nend\n",
       "EConvertError",
       "'99999999999999999999' is not a valid integer value",
       {2, 7, 19}},
      {"object A: TA\n  F = 1.5.5\nend\n",
       "EConvertError",
       "'1.5.5' is not a valid floating point value",
       {2, 7, 19}},
      {"object A: TA [$FFFFFFFFFFFFFFFFF]\nend\n",
       "EConvertError",
       "'$FFFFFFFFFFFFFFFFF' is not a valid integer value",
       {1, 15, 14}},
  };
  for (const auto& c : cases) {
    const ReadResult result = tryReadPropertyText(c.text);
    // Stops the test here if the text was read after all, since the next line takes the error out
    // of the result.
    ASSERT_FALSE(result) << c.text;
    const ReadError& e = result.error();
    EXPECT_EQ(e.className, c.className) << c.text;
    EXPECT_EQ(e.message, c.message) << c.text;
    // For conversion errors these fields are the only place given, as their messages name no line.
    EXPECT_EQ(e.position.line, c.at.line) << c.text;
    EXPECT_EQ(e.position.column, c.at.column) << c.text;
    EXPECT_EQ(e.position.offset, c.at.offset) << c.text;

    // The throwing entries raise the same, with the same fields; the check finds it too.
    try {
      readPropertyText(std::string(c.text));
      ADD_FAILURE() << c.text;
    } catch (const EParserError& thrown) {
      // The catch branch shows the C++ type that was thrown, and the class name must agree with
      // it.
      EXPECT_EQ(thrown.className(), c.className);
      EXPECT_EQ(thrown.offset(), c.at.offset);
    } catch (const EConvertError& thrown) {
      EXPECT_EQ(thrown.className(), c.className);
      EXPECT_EQ(thrown.line(), c.at.line);
      EXPECT_EQ(thrown.offset(), c.at.offset);
    }
    const std::optional<ReadError> checked = tryCheckPropertyText(c.text);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->message, c.message);
    EXPECT_EQ(checked->position.offset, c.at.offset);
  }
}

TEST(ReadErrors, AReusedReaderReportsAndReadsOn) {
  TextReader reader;
  ReadError error;
  // With an error argument the reader does not throw: it returns null and fills in the error.
  EXPECT_EQ(reader.read("object A: TA\n  X = )\nend", error), nullptr);
  EXPECT_EQ(error.message, "Invalid property value on line 2");
  const std::string good = "object A: TA\n  X = 1\nend\n";
  // The same reader and the same error object are used again, and success is told by the pointer.
  const PropertyTree* tree = reader.read(good, error);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->find("A.X")->asInteger(), 1);

  const ReadResult result = tryReadPropertyText(good);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->root().name(), "A");
  // Asking a failed result for its value raises the stored fault as the exception of its own kind.
  EXPECT_THROW(tryReadPropertyText("object").value(), EParserError);
}

}  // namespace

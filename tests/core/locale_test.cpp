// Reading numbers under a locale whose decimal separator is a comma, and leaving it set.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

#include <pru/proptext/reader.h>
#include "platform/exception.h"

namespace {

using namespace pru::proptext;

// Installs the first of some common locales with a decimal comma as the C and the C++
// global locale, and puts the previous ones back when it goes.
class CommaLocale {
 public:
  CommaLocale() : previousC_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "es_ES.UTF-8",
          "es_ES.utf8", "it_IT.UTF-8", "nl_NL.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8"}) {
      try {
        std::locale::global(std::locale(name));  // sets the C locale too
      } catch (const std::runtime_error&) {
        continue;  // not installed
      }
      if (std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
        name_ = name;
        return;
      }
      restore();
    }
  }
  ~CommaLocale() { restore(); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  const std::optional<std::string>& name() const { return name_; }

 private:
  void restore() {
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
  }

  std::locale previousCpp_;  // the global locale at construction
  std::string previousC_;
  std::optional<std::string> name_;
};

TEST(TextReaderLocale, ReadsPointNumbersUnderACommaLocaleAndLeavesItSet) {
  CommaLocale locale;
  if (!locale.name()) GTEST_SKIP() << "no locale with a decimal comma is installed";

  const ObjectBlock read = toBlock(
      readPropertyText("object A: TA a = 1.5 b = 1.5s c = 15000c d = 1.5d e = -2.5E-3 end"));
  ASSERT_EQ(read.properties.size(), 5u);
  EXPECT_EQ(read.properties[0].value, Value(Float{1.5}));
  EXPECT_EQ(read.properties[1].value, Value(Single{1.5f}));
  EXPECT_EQ(read.properties[2].value, Value(Currency{15000}));
  EXPECT_EQ(read.properties[3].value, Value(DateTime{1.5}));
  EXPECT_EQ(read.properties[4].value, Value(Float{-0.0025}));

  try {
    readPropertyText("object A: TA a = 1,5 end");
    ADD_FAILURE() << "1,5 was read";
  } catch (const platform::EParserError& e) {
    EXPECT_EQ(e.message(), "Identifier expected on line 1");  // the comma ends the value
  }
  try {
    readPropertyText("object A: TA a = 1.2.3 end");
    ADD_FAILURE() << "1.2.3 was read";
  } catch (const platform::EConvertError& e) {
    EXPECT_EQ(e.message(), "'1.2.3' is not a valid floating point value");
  }

  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(std::locale().name(), *locale.name());
  EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), *locale.name());
  // And a read after the failures still gives the same values.
  EXPECT_EQ(toBlock(readPropertyText("object A: TA a = 1.5 end")).properties[0].value,
            Value(Float{1.5}));
}

}  // namespace

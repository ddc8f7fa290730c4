// Values read by their type: the wrong kind gives nothing, a fallback or an error that says
// what was found; texts as UTF-8 as they are decoded as UTF-16.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>

namespace {

using namespace pru::proptext;

const PropertyTree& tree() {
  static const PropertyTree t = readPropertyText(
      "object A: TA\n"
      "  I = 300\n"
      "  Big = 5000000000\n"
      "  F = 1.5\n"
      "  C = 25000c\n"  // ten-thousandths
      "  B = True\n"
      "  Id = clRed\n"
      "  T = 'Ol'#225' '#8364#55357#56832\n"
      "  Lone = #55357'x'\n"
      "end\n");
  return t;
}

ValueRef at(const char* name) {
  return *tree().find(std::string("A.") + name);
}

TEST(TypedAccess, EachKindAndTheWrongOnes) {
  EXPECT_EQ(at("I").asInteger(), 300);
  EXPECT_EQ(at("Big").get<std::int64_t>(), 5000000000);
  EXPECT_EQ(at("I").as<std::uint8_t>(), std::nullopt);  // out of its range
  EXPECT_EQ(at("I").as<int>(), 300);
  EXPECT_EQ(at("F").asNumber(), 1.5);
  EXPECT_EQ(at("C").asNumber(), 2.5);
  EXPECT_EQ(at("I").asNumber(), 300.0);
  EXPECT_EQ(at("F").asInteger(), std::nullopt);
  EXPECT_EQ(at("B").get<bool>(), true);
  EXPECT_EQ(at("Id").get<std::string_view>(), "clRed");
  EXPECT_EQ(at("Id").asUtf8(), std::nullopt);  // an identifier is no text

  EXPECT_EQ(at("T").asInteger(), std::nullopt);
  EXPECT_EQ(at("T").value_or<std::int64_t>(-1), -1);
  EXPECT_EQ(at("I").value_or<std::int64_t>(-1), 300);
  EXPECT_EQ(at("B").value_or("none"), "none");
  EXPECT_EQ(at("T").value_or("none"), at("T").asUtf8());
}

TEST(TypedAccess, TheWrongKindRaisesWithAMessage) {
  const auto messageOf = [](auto get) {
    try {
      get();
    } catch (const EConvertError& e) {
      return e.message();
    }
    return std::string("no error");
  };
  EXPECT_EQ(messageOf([] { at("T").get<std::int64_t>(); }), "Integer expected, the value is Text");
  EXPECT_EQ(messageOf([] { at("I").get<std::string>(); }), "Text expected, the value is Integer");
  EXPECT_EQ(messageOf([] { at("Big").get<int>(); }),
            "Integer out of the range of the type asked for");
}

TEST(TypedAccess, TextsAsUtf8DecodedAsTheReaderDecodes) {
  EXPECT_EQ(at("T").asText(), u"Ol\u00E1 \u20AC\U0001F600");
  EXPECT_EQ(at("T").asUtf8(), "Ol\xC3\xA1 \xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(at("Lone").asUtf8(), "\xEF\xBF\xBDx");  // a lone surrogate as U+FFFD
}

}  // namespace

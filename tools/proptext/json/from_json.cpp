// Reads the JSON form back into a tree, refusing whatever the writer would not write as text
// that reads back the same: the messages name the place as a JSON pointer.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include <pru/proptext/exception.h>
#include <pru/proptext/number_form.h>
#include <pru/proptext/reader.h>
#include <nlohmann/json.hpp>
#include "tools/proptext/json/json_form.h"
#include "tools/proptext/json/number_forms.h"
#include "tools/proptext/json/utf16.h"

namespace proptext::json {
namespace {

namespace pt = pru::proptext;
using Json = nlohmann::json;

// Checks parsed JSON member by member and builds the block tree from it, throwing JsonFormError at
// the first fault. fromJson parses the text and hands the root to Reader::block, which calls
// itself for child blocks and lines() for properties; lines() calls value(), and value() calls
// tagged() for JSON objects, which comes back to lines() for collections. The JSON pointer and the
// nesting depth travel down as arguments, so Reader holds no state. The free functions above it
// decide which names, paths and set members are accepted.
constexpr std::size_t kMaxName = 255;

// Tests against ASCII ranges, so the result does not depend on a locale: "A1" and "_x" pass, "1A"
// and the empty string do not.
bool isIdentifier(std::string_view s) {
  if (s.empty()) return false;
  const auto letter = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  if (!letter(s.front())) return false;
  for (const char c : s) {
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// Takes one piece per turn, up to the next point. "Font.Name" passes as "Font" and "Name"; "A..B"
// and "A." fail, because an empty piece is no identifier.
bool isDotted(std::string_view s) {
  while (true) {
    const std::size_t point = s.find('.');
    if (!isIdentifier(s.substr(0, point))) return false;
    if (point == std::string_view::npos) return true;
    s.remove_prefix(point + 1);
  }
}

// Folds just the letters A to Z, by adding 32, which is enough for the ASCII words it is given in
// endsLines.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The words that end a block's property lines; an item's end at "end" alone.
bool endsLines(std::string_view s, bool inItem) {
  if (equalsIgnoringCase(s, "end")) return true;
  if (inItem) return false;
  for (std::string_view word : {"object", "inherited", "inline"}) {
    if (equalsIgnoringCase(s, word)) return true;
  }
  return false;
}

// An integer token as the reader takes it into a set, unconverted: "-" or a digit and any
// digits, or "$" and any hexadecimal digits.
bool isIntegerToken(std::string_view s) {
  if (s.empty()) return false;
  // The part after "$" may be hexadecimal, the part after "-" may not: "$1F" and "-5" pass, "1F"
  // and "$-5" do not.
  if (s.starts_with('$')) {
    return s.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string_view::npos;
  }
  if (s.starts_with('-')) s.remove_prefix(1);
  return s.find_first_not_of("0123456789") == std::string_view::npos;
}

class Reader {
 public:
  // Reads a block at nesting level depth, the root being 0. Just "class" is required; a member
  // left out leaves the field of the new ObjectBlock as it was constructed. That matches toJson,
  // which leaves out the kind of a plain object, an empty name and a missing index.
  pt::ObjectBlock block(const Json& j, const std::string& at, int depth) {
    enter(at, depth);
    // Checks the member names before anything is read, so a misspelt optional member such as
    // "propertys" is refused instead of being silently dropped.
    expectObject(j, at, {"kind", "name", "class", "index", "properties", "blocks"});
    pt::ObjectBlock b;
    if (const auto it = j.find("kind"); it != j.end()) {
      const std::string kind = string(*it, at + "/kind");
      if (kind == "object") {
        b.kind = pt::BlockKind::Object;
      } else if (kind == "inherited") {
        b.kind = pt::BlockKind::Inherited;
      } else if (kind == "inline") {
        b.kind = pt::BlockKind::Inline;
      } else {
        fail(at + "/kind", "the kind is \"object\", \"inherited\" or \"inline\"");
      }
    }
    if (const auto it = j.find("name"); it != j.end()) {
      b.name = string(*it, at + "/name");
      // An empty name means the same as none, so it skips the identifier test, which would refuse
      // it.
      if (!b.name.empty()) name(b.name, at + "/name", false);
    }
    const auto cls = j.find("class");
    if (cls == j.end()) fail(at, "a block needs its \"class\"");
    b.className = string(*cls, at + "/class");
    name(b.className, at + "/class", false);
    if (const auto it = j.find("index"); it != j.end()) {
      const std::int64_t index = whole(*it, at + "/index");
      if (index < 0) fail(at + "/index", "an index is never negative");
      b.position = index;
    }
    if (const auto it = j.find("properties"); it != j.end()) {
      // The lines get the block's own depth, since a property line adds no level; a list or
      // collection in its value does.
      b.properties = lines(*it, at + "/properties", depth, false);
    }
    if (const auto it = j.find("blocks"); it != j.end()) {
      const std::string here = at + "/blocks";
      if (!it->is_array()) fail(here, "blocks are an array");
      for (std::size_t i = 0; i < it->size(); ++i) {
        // Children keep the order of the array and sit one level deeper, so the check in enter()
        // ends the recursion on input that nests too far.
        b.children.push_back(block((*it)[i], here + "/" + std::to_string(i), depth + 1));
      }
    }
    return b;
  }

 private:
  // Being noreturn, it lets callers go straight on after a failed check, and lets functions end in
  // a fail() without a return. An empty pointer is the root and is worded "at the top".
  [[noreturn]] static void fail(const std::string& at, const std::string& what) {
    throw JsonFormError((at.empty() ? std::string("at the top") : "at " + at) + ": " + what);
  }

  // Shared by blocks, lists and collections, which all count against the same limit. Depth starts
  // at 0, so the deepest level accepted is kMaxNesting - 1. Callers pass the depth of the thing
  // being opened: a list in a property of the root block is checked as 1, a list inside it as 2.
  static void enter(const std::string& at, int depth) {
    if (depth >= pt::kMaxNesting) fail(at, "blocks, lists and collections nest too deep");
  }

  static void expectObject(const Json& j, const std::string& at,
                           std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) fail(at, "an object is due");
    for (const auto& [key, _] : j.items()) {
      bool known = false;
      for (std::string_view k : keys) known = known || key == k;
      if (!known) fail(at, "unknown member \"" + key + "\"");
    }
  }

  static std::string string(const Json& j, const std::string& at) {
    if (!j.is_string()) fail(at, "a string is due");
    return j.get<std::string>();
  }

  // The form is tested before the length, and the length is that of the whole string: a dotted
  // path has 255 characters for all its pieces and points together.
  static void name(const std::string& s, const std::string& at, bool dotted) {
    if (!(dotted ? isDotted(s) : isIdentifier(s))) {
      fail(at,
           "\"" + s + "\" is not " + (dotted ? "identifiers joined by points" : "an identifier"));
    }
    if (s.size() > kMaxName) fail(at, "names are at most 255 characters long");
  }

  // A whole number: a JSON integer, or a string of its digits.
  static std::int64_t whole(const Json& j, const std::string& at) {
    if (j.is_number_integer()) {
      // nlohmann keeps a non-negative integer as unsigned, so 9223372036854775808 (2^63) arrives
      // intact and must be refused here; the conversion below would turn it into a negative
      // number.
      if (j.is_number_unsigned() &&
          j.get<std::uint64_t>() >
              static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        fail(at, "the number is beyond 64 bits");
      }
      return j.get<std::int64_t>();
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      // This is 2^53, up to which a double holds each whole number exactly. So 3.0 and 1e3 are
      // taken as 3 and 1000, while 1.5 and 1e17 are refused. An integer literal too long for 64
      // bits also lands here, as nlohmann parses it as a double.
      constexpr double kExact = 9007199254740992.0;
      if (d != std::floor(d) || std::fabs(d) > kExact) fail(at, "a whole number is due");
      return static_cast<std::int64_t>(d);
    }
    if (j.is_string()) {
      // Strings carry the numbers that wholeNumber in the writer puts in quotes, those beyond 2^53
      // either way.
      if (const auto n = wholeNumberOf(j.get_ref<const std::string&>())) return *n;
      fail(at, "\"" + j.get<std::string>() + "\" is not a whole number of 64 bits");
    }
    fail(at, "a whole number is due");
  }

  // A floating-point number: a JSON number, or INF, -INF, NAN, -NAN.
  static double number(const Json& j, const std::string& at) {
    // Integers count too: {"float": 3} gives a Float of 3, where a bare 3 would become an Integer.
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s == "INF") return std::numeric_limits<double>::infinity();
      if (s == "-INF") return -std::numeric_limits<double>::infinity();
      if (s == "NAN") return std::numeric_limits<double>::quiet_NaN();
      if (s == "-NAN") return -std::numeric_limits<double>::quiet_NaN();
      // The infinities and NANs are matched above, so parseNumber gets the remaining strings. Its
      // EConvertError is turned into a JsonFormError here, so that the message carries the pointer
      // like the others.
      try {
        return pt::parseNumber(s);
      } catch (const pt::EConvertError&) {
        fail(at, "\"" + s + "\" is not a number");
      }
    }
    fail(at, "a number is due");
  }

  // Reads an array of path and value pairs, for a block (inItem false) or for one item of a
  // collection (inItem true). The flag matters just for the words a path may not begin with.
  std::vector<pt::PropertyLine> lines(const Json& j, const std::string& at, int depth,
                                      bool inItem) {
    if (!j.is_array()) fail(at, "property lines are an array");
    std::vector<pt::PropertyLine> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string here = at + "/" + std::to_string(i);
      expectObject(j[i], here, {"path", "value"});
      const auto path = j[i].find("path");
      const auto value = j[i].find("value");
      if (path == j[i].end() || value == j[i].end())
        fail(here, "a line needs \"path\" and \"value\"");
      pt::PropertyLine line;
      line.path = string(*path, here + "/path");
      name(line.path, here + "/path", true);
      // The first piece of the path is what counts, in any case of letters: "End.Color" is refused
      // and "Color.End" is accepted. "Object.Color" is refused in a block but accepted in a
      // collection item.
      if (endsLines(line.path.substr(0, line.path.find('.')), inItem)) {
        fail(here + "/path",
             "a path cannot begin with the word " + line.path.substr(0, line.path.find('.')));
      }
      line.value = this->value(*value, here + "/value", depth);
      out.push_back(std::move(line));
    }
    return out;
  }

  // Chooses the kind of value from the JSON type alone where that is enough; the kinds that JSON
  // cannot tell apart come as an object with one member and go to tagged().
  pt::Value value(const Json& j, const std::string& at, int depth) {
    switch (j.type()) {
      case Json::value_t::null:
        return pt::Nil{};
      case Json::value_t::boolean:
        return pt::Boolean{j.get<bool>()};
      case Json::value_t::string: {
        auto chars = utf16Of(j.get_ref<const std::string&>());
        if (!chars) fail(at, "the string is not UTF-8");
        return pt::Text{std::move(*chars)};
      }
      case Json::value_t::number_integer:
      case Json::value_t::number_unsigned:
      case Json::value_t::number_float: {
        // A bare number must be whole, so 1.5 is refused here and has to be written as {"float":
        // 1.5}. The size then picks the kind: 2147483647 becomes an Integer and 2147483648 an
        // Int64.
        const std::int64_t n = whole(j, at);
        if (n >= std::numeric_limits<std::int32_t>::min() &&
            n <= std::numeric_limits<std::int32_t>::max()) {
          return pt::Integer{static_cast<std::int32_t>(n)};
        }
        return pt::Int64{n};
      }
      case Json::value_t::array: {
        // The list counts as a level of its own, and its items are read at that level, so a list
        // within it is checked one deeper.
        enter(at, depth + 1);
        pt::List list;
        list.items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
          list.items.push_back(value(j[i], at + "/" + std::to_string(i), depth + 1));
        }
        return list;
      }
      case Json::value_t::object:
        return tagged(j, at, depth);
      default:
        fail(at, "no value has this form");
    }
  }

  pt::Value tagged(const Json& j, const std::string& at, int depth) {
    // The single member is both the tag and the value. With the size checked first, begin() is
    // valid below, and an empty object or one with two kinds is refused.
    if (j.size() != 1) fail(at, "a value object has one member, its kind");
    const auto first = j.begin();
    const std::string& kind = first.key();
    const Json& v = first.value();
    const std::string here = at + "/" + kind;
    // Keeps the width of a small number: {"int64": 5} stays an Int64, while a bare 5 is read as an
    // Integer.
    if (kind == "int64") return pt::Int64{whole(v, here)};
    if (kind == "float") return pt::Float{number(v, here)};
    if (kind == "date") return pt::DateTime{number(v, here)};
    // Undoes the widening in the writer: a float turned into a double narrows back to the same
    // float.
    if (kind == "single") return pt::Single{static_cast<float>(number(v, here))};
    if (kind == "currency") {
      std::optional<std::int64_t> amount;
      if (v.is_number()) {
        // A JSON number is rounded to four decimals, while a string is taken digit by digit and
        // refused if it has more: 1.23456 gives 12346 ten-thousandths, "1.23456" gives none.
        amount = currencyFromDouble(v.get<double>());
      } else if (v.is_string()) {
        amount = currencyOf(v.get_ref<const std::string&>());
      } else {
        fail(here, "an amount is a number or a string of its decimal digits");
      }
      if (!amount) fail(here, "the amount is not a currency amount");
      return pt::Currency{*amount};
    }
    if (kind == "ident") {
      pt::Identifier ident{string(v, here)};
      name(ident.name, here, true);
      return ident;
    }
    if (kind == "null") {
      // The tag tells Null from Nil, which is a bare null; anything but null under it would be
      // lost, so it is refused.
      if (!v.is_null()) fail(here, "null is due");
      return pt::Null{};
    }
    if (kind == "utf16") {
      if (!v.is_array()) fail(here, "the UTF-16 units are an array");
      pt::Text text;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const std::int64_t unit = whole(v[i], here + "/" + std::to_string(i));
        // The range is checked before the cast, which would otherwise wrap 65536 to 0. Pairing is
        // not checked, since this form exists to carry surrogates that stand alone.
        if (unit < 0 || unit > 0xFFFF)
          fail(here + "/" + std::to_string(i), "a UTF-16 unit is 0 to 65535");
        text.chars += static_cast<char16_t>(unit);
      }
      return text;
    }
    if (kind == "set") {
      if (!v.is_array()) fail(here, "a set's members are an array");
      pt::Set set;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string where = here + "/" + std::to_string(i);
        std::string member = string(v[i], where);
        // A member is one identifier without points, or an integer token kept as the string it
        // came as, so "$0A" is not turned into "10".
        if (!isIdentifier(member) && !isIntegerToken(member)) {
          fail(where, "\"" + member + "\" is neither an identifier nor an integer");
        }
        if (member.size() > kMaxName) fail(where, "names are at most 255 characters long");
        set.members.push_back(std::move(member));
      }
      return set;
    }
    if (kind == "collection") {
      enter(here, depth + 1);
      if (!v.is_array()) fail(here, "a collection's items are an array");
      pt::Collection collection;
      for (std::size_t i = 0; i < v.size(); ++i) {
        // An item has no members of its own, just its array of property lines. The items share the
        // level of the collection, so a list in an item's property is checked at depth + 2.
        collection.items.push_back({lines(v[i], here + "/" + std::to_string(i), depth + 1, true)});
      }
      return collection;
    }
    if (kind == "binary") {
      const std::string hex = string(v, here);
      // Both checks must come before the loop, which reads two characters at a time and trusts
      // digit() to see nothing but hexadecimal digits.
      if (hex.size() % 2 != 0 ||
          hex.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
        fail(here, "binary data is pairs of hexadecimal digits");
      }
      pt::Binary binary;
      binary.bytes.reserve(hex.size() / 2);
      // Digits sort before letters in ASCII, so one comparison tells them apart, and | 0x20 makes
      // a letter lower case. "4A" gives 4 and 10, joined as 4 << 4 | 10 = 74.
      const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
      for (std::size_t i = 0; i < hex.size(); i += 2) {
        binary.bytes += static_cast<char>(digit(hex[i]) << 4 | digit(hex[i + 1]));
      }
      return binary;
    }
    fail(at, "unknown value kind \"" + kind + "\"");
  }
};

}  // namespace

// Just the parsing is inside the try: Reader asks for the type of a value before taking it out,
// and reports its faults as JsonFormError itself.
pt::ObjectBlock fromJson(std::string_view json) {
  Json document;
  try {
    document = Json::parse(json.begin(), json.end());
  } catch (const Json::exception& e) {
    // A parse error, or a number too large for a double (out_of_range).
    // nlohmann's message less its "[json.exception.parse_error.101] " prefix.
    std::string message = e.what();
    if (const std::size_t end = message.find("] ");
        message.starts_with("[json.") && end != std::string::npos) {
      message.erase(0, end + 2);
    }
    throw JsonFormError(message);
  }
  return Reader().block(document, "", 0);
}

}  // namespace proptext::json

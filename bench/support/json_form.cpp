// The same content as a tree, written as JSON, for comparing with JSON parsers and writers.
#include "bench/support/json_form.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace bench_support {
namespace {

using pru::proptext::ObjectBlock;
using pru::proptext::PropertyLine;
using pru::proptext::Value;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The caller must pass a code point up to 0x10FFFF that is not a surrogate; toUtf8 sees to both.
// The lead byte holds the top bits and each following byte six more: 0xF3 becomes C3 B3, and
// 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A lone surrogate becomes U+FFFD, so the JSON text is always valid UTF-8.
std::string toUtf8(std::u16string_view chars) {
  std::string out;
  // Exact for ASCII; other characters need more bytes than units or pairs, and the string then
  // grows by itself.
  out.reserve(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char16_t unit = chars[i];
    // The bound is tested before the next unit is read, so a high surrogate at the very end falls
    // through to the replacement below.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < chars.size() && chars[i + 1] >= 0xDC00 &&
        chars[i + 1] <= 0xDFFF) {
      // Each half gives ten bits: D83D DE00 yields 0x10000 + 0xF400 + 0x200 = 0x1F600.
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                          (static_cast<char32_t>(chars[i + 1]) - 0xDC00));
      // Skips the low half, which would otherwise be taken for a lone surrogate on the next turn.
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      // Only this one unit is replaced; whatever follows a lone high surrogate is handled on its
      // own turn.
      appendUtf8(out, 0xFFFD);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

// Serves for values and for member names, since the writer takes a string in name position as the
// key. The length is passed, so a zero character does not cut the text short.
void writeJsonString(JsonWriter& json, std::string_view s) {
  json.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
}

// Declared ahead because values and properties call each other: a collection's items are property
// lists, whose values may again be collections.
void writeJsonProperties(JsonWriter& json, const std::vector<PropertyLine>& lines);

// Picks the branch at compile time from the type the variant holds. A type added to Value needs
// its own branch here; without one nothing would be written, and the key before it would have no
// value.
void writeJsonValue(JsonWriter& json, const Value& value) {
  std::visit(
      [&json](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, pru::proptext::Integer>) {
          json.Int(v.value);
        } else if constexpr (std::is_same_v<T, pru::proptext::Int64>) {
          json.Int64(v.value);
        } else if constexpr (std::is_same_v<T, pru::proptext::Float> ||
                             std::is_same_v<T, pru::proptext::DateTime>) {
          json.Double(v.value);
        } else if constexpr (std::is_same_v<T, pru::proptext::Single>) {
          json.Double(static_cast<double>(v.value));
        } else if constexpr (std::is_same_v<T, pru::proptext::Currency>) {
          // 12345 ten-thousandths are written as 1.2345.
          json.Double(static_cast<double>(v.tenThousandths) / 10000.0);
        } else if constexpr (std::is_same_v<T, pru::proptext::Text>) {
          writeJsonString(json, toUtf8(v.chars));
        } else if constexpr (std::is_same_v<T, pru::proptext::Identifier>) {
          // Identifiers and texts both become plain strings, so the JSON no longer tells them
          // apart.
          writeJsonString(json, v.name);
        } else if constexpr (std::is_same_v<T, pru::proptext::Boolean>) {
          json.Bool(v.value);
        } else if constexpr (std::is_same_v<T, pru::proptext::Nil> ||
                             std::is_same_v<T, pru::proptext::Null>) {
          json.Null();
        } else if constexpr (std::is_same_v<T, pru::proptext::Set>) {
          json.StartArray();
          for (const auto& member : v.members) writeJsonString(json, member);
          json.EndArray();
        } else if constexpr (std::is_same_v<T, pru::proptext::List>) {
          json.StartArray();
          for (const auto& item : v.items) writeJsonValue(json, item);
          json.EndArray();
        } else if constexpr (std::is_same_v<T, pru::proptext::Collection>) {
          json.StartArray();
          for (const auto& item : v.items) writeJsonProperties(json, item.properties);
          json.EndArray();
        } else if constexpr (std::is_same_v<T, pru::proptext::Binary>) {
          static constexpr std::string_view kHex = "0123456789ABCDEF";
          std::string hex;
          hex.reserve(v.bytes.size() * 2);
          for (const char byte : v.bytes) {
            // char may be signed, and a negative value shifted right would give an index outside
            // kHex. As unsigned, the byte 0xAF gives A and then F.
            const auto b = static_cast<unsigned char>(byte);
            hex += kHex[b >> 4];
            hex += kHex[b & 0x0F];
          }
          writeJsonString(json, hex);
        }
      },
      value.v);
}

void writeJsonProperties(JsonWriter& json, const std::vector<PropertyLine>& lines) {
  json.StartObject();
  for (const auto& line : lines) {
    // The dotted path stays a single key, such as "Font.Name", and is not split into nested
    // objects. Lines keep their order, and a repeated path would be written twice.
    writeJsonString(json, line.path);
    writeJsonValue(json, line.value);
  }
  json.EndObject();
}

// Goes depth first, one call per level of nesting. Keys and values must alternate, and each Start
// needs its End, or the writer's output is not one whole document.
void writeJsonBlock(JsonWriter& json, const ObjectBlock& block) {
  json.StartObject();
  json.Key("class");
  writeJsonString(json, block.className);
  json.Key("name");
  writeJsonString(json, block.name);
  json.Key("properties");
  writeJsonProperties(json, block.properties);
  json.Key("children");
  // Written for blocks without children too, as an empty array, so each block has the same four
  // members.
  json.StartArray();
  for (const auto& child : block.children) writeJsonBlock(json, child);
  json.EndArray();
  json.EndObject();
}

}  // namespace

std::string toJson(const ObjectBlock& root) {
  rapidjson::StringBuffer buffer;
  JsonWriter json(buffer);
  writeJsonBlock(json, root);
  // Copies the text out, because the buffer ends with this function.
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace bench_support

// Writes a tree in its JSON form: blocks and property lines as objects, a line to each
// property, list item and block, the values in the forms that docs/proptext.schema.json names.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include <pru/proptext/number_form.h>
#include "tools/proptext/json/json_form.h"
#include "tools/proptext/json/number_forms.h"
#include "tools/proptext/json/utf16.h"

namespace proptext::json {
namespace {

using pru::proptext::BlockKind;
using pru::proptext::BlockRef;
using pru::proptext::LineRef;
using pru::proptext::NodeKind;
using pru::proptext::NodeRange;
using pru::proptext::ValueRef;

// Appends the JSON text to a string by hand, in one pass over the tree and without building a JSON
// document. block() calls itself for child blocks and lines() for properties; lines() calls
// value(), which calls itself for list items and lines() again for collection items. The level
// argument is the indentation of the line a construct starts on: the caller has already indented
// that line, and the callee indents its own inner and closing lines. The forms chosen here are
// those that fromJson reads back to the same kind of value.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  void block(BlockRef b, int level) {
    out_ += "{\n";
    if (b.kind() != BlockKind::Object) {
      indent(level + 1);
      out_ += b.kind() == BlockKind::Inherited ? "\"kind\": \"inherited\",\n"
                                               : "\"kind\": \"inline\",\n";
    }
    // Names, like the kind and the index, are left out where they say nothing; fromJson takes the
    // missing member the same way.
    if (!b.name().empty()) {
      indent(level + 1);
      out_ += "\"name\": ";
      ascii(b.name());
      out_ += ",\n";
    }
    indent(level + 1);
    out_ += "\"class\": ";
    ascii(b.className());
    out_ += ",\n";
    // Tests whether there is a position, not its value, so an index of 0 is written too.
    if (const auto position = b.position()) {
      indent(level + 1);
      out_ += "\"index\": ";
      wholeNumber(*position);
      out_ += ",\n";
    }
    // "properties" and "blocks" are written even when empty. This lets each member before them end
    // in a comma without looking ahead, and "blocks", always last, end without one.
    indent(level + 1);
    out_ += "\"properties\": ";
    lines(b.properties(), level + 1);
    out_ += ",\n";
    indent(level + 1);
    out_ += "\"blocks\": [";
    // The separator goes before an element: a bare line break before the first and a comma with a
    // line break before the others, so no comma trails after the last. The loops below use the
    // same pattern.
    const char* separator = "\n";
    for (BlockRef child : b.children()) {
      out_ += separator;
      indent(level + 2);
      block(child, level + 2);
      separator = ",\n";
    }
    // The closing bracket gets a line of its own just when there were children; otherwise the
    // array stays "[]".
    if (!b.children().empty()) {
      out_ += '\n';
      indent(level + 1);
    }
    out_ += "]\n";
    indent(level);
    out_ += '}';
  }

 private:
  void indent(int level) { out_.append(static_cast<std::size_t>(level) * 2, ' '); }

  void lines(NodeRange<LineRef> range, int level) {
    out_ += '[';
    const char* separator = "\n";
    for (LineRef line : range) {
      out_ += separator;
      indent(level + 1);
      out_ += "{\"path\": ";
      ascii(line.path());
      out_ += ", \"value\": ";
      // The line's own level is passed on, so a list or collection that spans several lines closes
      // under the line it belongs to.
      value(line.value(), level + 1);
      out_ += '}';
      separator = ",\n";
    }
    if (!range.empty()) {
      out_ += '\n';
      indent(level);
    }
    out_ += ']';
  }

  // Integer, Text, Boolean, Nil and List use JSON's own types; the other kinds go into an object
  // with one member naming the kind, since their bare form would read back as another kind. A bare
  // 5, for example, reads as an Integer, so an Int64 of 5 is written {"int64": 5}.
  void value(ValueRef v, int level) {
    switch (v.kind()) {
      case NodeKind::Integer:
        out_ += std::to_string(v.integer());
        return;
      case NodeKind::Int64:
        tagged("int64");
        wholeNumber(v.integer());
        out_ += '}';
        return;
      case NodeKind::Float:
        tagged("float");
        number(v.number());
        out_ += '}';
        return;
      case NodeKind::Single:
        tagged("single");
        // Widening a float to a double is exact, so the reader's cast back to float can restore
        // it.
        number(static_cast<double>(v.single()));
        out_ += '}';
        return;
      case NodeKind::DateTime:
        tagged("date");
        number(v.number());
        out_ += '}';
        return;
      case NodeKind::Currency:
        tagged("currency");
        currency(v.integer());
        out_ += '}';
        return;
      case NodeKind::Text:
        text(v);
        return;
      case NodeKind::Identifier:
        tagged("ident");
        ascii(v.identifier());
        out_ += '}';
        return;
      case NodeKind::Boolean:
        out_ += v.boolean() ? "true" : "false";
        return;
      case NodeKind::Nil:
        // Nil takes the bare null, so Null needs the tagged form below to stay distinct.
        out_ += "null";
        return;
      case NodeKind::Null:
        out_ += "{\"null\": null}";
        return;
      case NodeKind::Set: {
        tagged("set");
        out_ += '[';
        const char* separator = "";
        for (const auto member : v.members()) {
          out_ += separator;
          ascii(member.name());
          separator = ", ";
        }
        out_ += "]}";
        return;
      }
      case NodeKind::List: {
        out_ += '[';
        const char* separator = "\n";
        for (ValueRef item : v.items()) {
          out_ += separator;
          indent(level + 1);
          value(item, level + 1);
          separator = ",\n";
        }
        if (!v.items().empty()) {
          out_ += '\n';
          indent(level);
        }
        out_ += ']';
        return;
      }
      case NodeKind::Collection: {
        tagged("collection");
        out_ += '[';
        const char* separator = "\n";
        // Items are bare arrays of property lines, in the same form as a block's "properties",
        // which is why lines() serves both.
        for (const auto item : v.collectionItems()) {
          out_ += separator;
          indent(level + 1);
          lines(item.properties(), level + 1);
          separator = ",\n";
        }
        if (!v.collectionItems().empty()) {
          out_ += '\n';
          indent(level);
        }
        out_ += "]}";
        return;
      }
      case NodeKind::Binary: {
        tagged("binary");
        static constexpr char kHex[] = "0123456789ABCDEF";
        const std::string_view bytes = v.binary();
        out_ += '"';
        for (const char c : bytes) {
          // A plain char may be signed; without the cast, a byte such as 0xFF could give a
          // negative index into kHex. The byte 0x4A is written as "4" and "A", the high half
          // first.
          const auto b = static_cast<unsigned char>(c);
          out_ += kHex[b >> 4];
          out_ += kHex[b & 15];
        }
        out_ += "\"}";
        return;
      }
      default:
        return;
    }
  }

  // Opens the object and leaves it open: the caller writes the value and then the closing brace.
  void tagged(const char* kind) {
    out_ += "{\"";
    out_ += kind;
    out_ += "\": ";
  }

  // A whole number as a JSON number where a double holds it exactly, else as a string.
  void wholeNumber(std::int64_t n) {
    // Parsers that keep numbers as doubles would change larger values: 9007199254740993 is 2^53 +
    // 1 and is written in quotes, 9007199254740992 without. The reader's whole() takes both.
    if (fitsDouble(n)) {
      out_ += std::to_string(n);
    } else {
      out_ += '"';
      out_ += std::to_string(n);
      out_ += '"';
    }
  }

  // The number form the writer writes, which is JSON's number form too; INF and NAN as
  // strings.
  void number(double d) {
    if (std::isfinite(d)) {
      // Quotes are needed in the other branch because JSON has no number for an infinity or a NAN;
      // the reader's number() knows those words as strings.
      pru::proptext::appendNumber(out_, d);
    } else {
      out_ += '"';
      pru::proptext::appendNumber(out_, d);
      out_ += '"';
    }
  }

  // An amount as a JSON number where its ten-thousandths are within a double's exact range
  // and come back from the double, else as a string.
  void currency(std::int64_t tenThousandths) {
    const std::string amount = currencyAmount(tenThousandths);
    double asDouble = 0;
    // Repeats what a reader of the JSON will do: parse the amount as a double and scale it back.
    // 15000 gives 1.5 and comes back as 15000, so it is a bare number; 9007199254740993 is beyond
    // 2^53 and becomes "900719925474.0993" in quotes.
    std::from_chars(amount.data(), amount.data() + amount.size(), asDouble);
    if (fitsDouble(tenThousandths) && currencyFromDouble(asDouble) == tenThousandths) {
      out_ += amount;
    } else {
      out_ += '"';
      out_ += amount;
      out_ += '"';
    }
  }

  // Names, paths and identifiers: ASCII by the reader's rules, so only quotes and controls
  // need escaping.
  void ascii(std::string_view s) {
    out_ += '"';
    for (const char c : s) escaped(static_cast<unsigned char>(c));
    out_ += '"';
  }

  void escaped(unsigned char c) {
    switch (c) {
      case '"':
        out_ += "\\\"";
        return;
      case '\\':
        out_ += "\\\\";
        return;
      case '\n':
        out_ += "\\n";
        return;
      case '\r':
        out_ += "\\r";
        return;
      case '\t':
        out_ += "\\t";
        return;
      default:
        break;
    }
    if (c < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out_ += "\\u00";
      out_ += kHex[c >> 4];
      out_ += kHex[c & 15];
      return;
    }
    out_ += static_cast<char>(c);
  }

  // A text: a JSON string of its characters, or, where a surrogate stands alone (which UTF-8
  // cannot carry), its UTF-16 units.
  void text(ValueRef v) {
    // The view may rest on scratch_, so scratch_ must not be changed until the last use of chars,
    // which is in the loop at the end.
    const std::u16string_view chars = v.textView(scratch_);
    utf8_.clear();
    // On failure the conversion leaves utf8_ as it was, and nothing has gone to out_ yet, so the
    // units can still be written instead.
    if (appendUtf8(utf8_, chars)) {
      out_ += '"';
      for (const char c : utf8_) escaped(static_cast<unsigned char>(c));
      out_ += '"';
      return;
    }
    tagged("utf16");
    out_ += '[';
    const char* separator = "";
    for (const char16_t unit : chars) {
      out_ += separator;
      out_ += std::to_string(static_cast<unsigned>(unit));
      separator = ", ";
    }
    out_ += "]}";
  }

  // Belongs to the caller and must outlive the writer.
  std::string& out_;
  // This buffer and utf8_ are kept between texts so that their memory is reused. That works
  // because text() never calls itself and clears utf8_ before filling it.
  std::u16string scratch_;
  std::string utf8_;
};

}  // namespace

std::string toJson(const pru::proptext::PropertyTree& tree) {
  std::string out;
  // A guess at the size that saves reallocations; the string still grows if the JSON is longer.
  out.reserve(tree.source().size() * 2);
  JsonWriter writer(out);
  writer.block(tree.root(), 0);
  out += '\n';
  return out;
}

}  // namespace proptext::json

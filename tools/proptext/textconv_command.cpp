// textconv: a property text as one line per property with its whole path, in file order, for
// git's views (log -p, show, blame, grep --textconv); a file that does not read, or that holds
// text after its root block, is printed as it stands, since git must never fail here.
#include <new>
#include <string>

#include <pru/proptext/code_page.h>
#include <pru/proptext/flat_tree.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/value_form.h>
#include "tools/proptext/commands.h"
#include "tools/proptext/input_text.h"
#include "tools/proptext/output.h"

namespace proptext {
namespace {

using pru::proptext::appendUtf8;
using pru::proptext::BlockRef;
using pru::proptext::ItemRef;
using pru::proptext::LineRef;
using pru::proptext::NodeKind;
using pru::proptext::ValueRef;

constexpr int kTrouble = 2;

// A text as one quoted line in UTF-8: '' for a quote, control characters and unpaired
// surrogates as # codes outside the quotes.
void appendReadableText(std::string& out, std::u16string_view chars) {
  bool quoted = false;
  auto quote = [&](bool on) {
    if (quoted != on) out += '\'';
    quoted = on;
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    const bool high = c >= 0xD800 && c < 0xDC00;
    if (high && i + 1 < chars.size() && chars[i + 1] >= 0xDC00 && chars[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (chars[++i] - 0xDC00);
    } else if (c < 32 || c == 127 || (c >= 0xD800 && c < 0xE000)) {
      quote(false);
      out.append("#").append(std::to_string(static_cast<unsigned>(c)));
      continue;
    }
    quote(true);
    if (c == '\'') out += '\'';
    appendUtf8(out, c);
  }
  if (chars.empty()) out += '\'';
  quote(false);
  if (chars.empty()) out += '\'';
}

class Lines {
 public:
  explicit Lines(std::string& out) : out_(out) {}

  void block(BlockRef block, const std::string& parent) {
    std::string path = parent;
    if (!path.empty()) path += '.';
    path += block.name().empty() ? block.className() : block.name();
    switch (block.kind()) {
      case pru::proptext::BlockKind::Object:
        out_ += "object ";
        break;
      case pru::proptext::BlockKind::Inherited:
        out_ += "inherited ";
        break;
      case pru::proptext::BlockKind::Inline:
        out_ += "inline ";
        break;
    }
    out_.append(path).append(": ").append(block.className());
    if (const auto position = block.position()) {
      out_.append(" [").append(std::to_string(*position)).append("]");
    }
    out_ += '\n';
    lines(block.properties(), path);
    for (BlockRef child : block.children()) this->block(child, path);
  }

 private:
  void lines(pru::proptext::NodeRange<LineRef> range, const std::string& parent) {
    for (LineRef line : range) {
      std::string path = parent;
      path.append(".").append(line.path());
      value(line.value(), path);
    }
  }

  void value(ValueRef v, const std::string& path) {
    switch (v.kind()) {
      case NodeKind::List: {
        std::size_t i = 0;
        for (ValueRef item : v.items()) value(item, path + "[" + std::to_string(i++) + "]");
        if (i == 0) out_.append(path).append(" = ()\n");
        return;
      }
      case NodeKind::Collection: {
        std::size_t i = 0;
        for (ItemRef item : v.collectionItems()) {
          const std::string itemPath = path + "[" + std::to_string(i++) + "]";
          bool any = false;
          for (LineRef line : item.properties()) {
            any = true;
            value(line.value(), itemPath + "." + std::string(line.path()));
          }
          if (!any) out_.append(itemPath).append(" = item end\n");
        }
        if (i == 0) out_.append(path).append(" = <>\n");
        return;
      }
      case NodeKind::Text:
        out_.append(path).append(" = ");
        appendReadableText(out_, v.textView(scratch_));
        out_ += '\n';
        return;
      default:
        out_.append(path).append(" = ");
        pru::proptext::appendValueForm(out_, v);
        out_ += '\n';
        return;
    }
  }

  std::string& out_;
  std::u16string scratch_;
};

int textconv(const CommandLine& c) {
  std::string text = readInput(c.files[0]);
  std::string out;
  try {
    if (!text.empty()) {
      refuseTextAfterRoot(text);
      const pru::proptext::PropertyTree tree = pru::proptext::readPropertyText(text);
      Lines(out).block(tree.root(), {});
    }
  } catch (const platform::Exception&) {
    // Shown as it stands: git's view of the file is its lines.
    writeOutput(text);
    return 0;
  } catch (const std::bad_alloc&) {
    writeOutput(text);
    return 0;
  }
  writeOutput(out);
  return 0;
}

}  // namespace

int runTextconv(const CommandLine& c) {
  return runReporting([&] { return textconv(c); }, kTrouble);
}

}  // namespace proptext

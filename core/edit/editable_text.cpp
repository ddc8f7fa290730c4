// Values changed in a property text where they stand: the changed line written again as the
// writer writes it, everything else copied.
#include <pru/proptext/editable_text.h>

#include <optional>
#include <utility>

#include <pru/proptext/exception.h>
#include <pru/proptext/messages.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/text_buffer.h>
#include <pru/proptext/tree_builder.h>
#include <pru/proptext/writer.h>

#include "edit/source_ranges.h"
#include "lookup/locate.h"
#include "reader/char_classes.h"

namespace pru::proptext {
namespace {

// The innermost block whose range holds node `index` (a block's own node included), and its
// level (the outermost block 0).
BlockRef holderOf(const PropertyTree& tree, std::size_t index, int& level) {
  BlockRef block = tree.root();
  level = 0;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (BlockRef child : block.children()) {
      if (child.index() <= index && index < tree.next(child.index())) {
        block = child;
        ++level;
        deeper = true;
        break;
      }
    }
  }
  return block;
}

// Whether the text breaks its lines with CR LF, as the writer does: by its first line break.
bool breaksWithCrLf(std::string_view text) {
  const std::size_t feed = text.find('\n');
  return feed == std::string_view::npos || (feed > 0 && text[feed - 1] == '\r');
}

// "Path = value" as the writer writes it at a block's level, with its indentation, and line
// breaks as the text has them, without the last one.
std::string lineForm(std::string_view path, const Value& value, int level, bool crLf) {
  TreeBuilder builder;
  builder.beginBlock(BlockKind::Object, {}, "T");
  builder.line(path, value);
  builder.endBlock();
  const PropertyTree line = builder.finish();
  TextBuffer out;
  appendPropertyLine(out, *line.root().properties().begin(), level + 1);
  std::string form(out.view());
  while (!form.empty() && (form.back() == '\n' || form.back() == '\r')) form.pop_back();
  if (!crLf) {
    std::string lf;
    lf.reserve(form.size());
    for (char c : form) {
      if (c != '\r') lf += c;
    }
    form = std::move(lf);
  }
  return form;
}

[[noreturn]] void refuse(std::string_view path, const char* why) {
  throw EStreamError(kCannotSet + std::string(path) + ": " + why);
}

// The offset of a view of the tree's source.
std::size_t offsetIn(const PropertyTree& tree, std::string_view part) {
  return static_cast<std::size_t>(part.data() - tree.source().data());
}

}  // namespace

EditableText::EditableText(std::string text) : tree_(readPropertyText(std::move(text))) {}

namespace {

constexpr std::string_view kValueBefore = "object A: T\n  V = ";

// A fault of a value read inside a block of its own, told of the value alone: the message
// without its line, the place counted in the value.
template <typename E>
[[noreturn]] void raiseInValue(const E& e) {
  std::string message = e.message();
  const std::size_t onLine = message.rfind(kOnLine);
  if (onLine != std::string::npos) message.resize(onLine);
  TextPosition at = e.position();
  const std::size_t before = kValueBefore.size();
  if (at.line >= 2) {
    if (at.line == 2) at.column -= static_cast<std::int64_t>(before - kValueBefore.find('\n') - 1);
    at.line -= 1;
    at.offset = at.offset > before ? at.offset - before : 0;
  }
  throw E(std::move(message), at);
}

}  // namespace

Value readValue(std::string_view valueText) {
  std::string text(kValueBefore);
  text.append(valueText).append("\nend\n");
  try {
    const PropertyTree tree = readPropertyText(std::move(text));
    const auto lines = tree.root().properties();
    if (lines.size() != 1) throw EParserError(kInvalidPropertyValue, TextPosition{1, 1, 0});
    return toValue((*lines.begin()).value());
  } catch (const EParserError& e) {
    raiseInValue(e);
  } catch (const EConvertError& e) {
    raiseInValue(e);
  }
}

void EditableText::setFromText(std::string_view path, std::string_view valueText,
                               IfMissing ifMissing) {
  set(path, readValue(valueText), ifMissing);
}

void EditableText::set(std::string_view path, const Value& value, IfMissing ifMissing) {
  const std::string_view source = tree_.source();
  const bool crLf = breaksWithCrLf(source);
  std::size_t from = 0;
  std::size_t to = 0;
  std::string replacement;
  if (std::optional<Located> found = locate(tree_.root(), path)) {
    const LineRef line = found->line;
    if (tree_.nodes()[line.index()].flags & PropertyTree::kNameInArena) {
      refuse(path, kPathSplitByBlanks);
    }
    Value lineValue = value;
    if (found->suffix < path.size()) {
      // Inside a list or a collection: the whole line's value, with the one part changed.
      ObjectBlock holder{BlockKind::Object, "H", "T", {}, {{"V", toValue(line.value())}}, {}};
      *pru::proptext::find(holder, "H.V" + std::string(path.substr(found->suffix))) = value;
      lineValue = std::move(holder.properties[0].value);
    }
    from = offsetIn(tree_, line.path());
    to = lineEnd(source, from);
    // At the line's start, the writer's indentation replaces the text's.
    std::size_t start = from;
    while (start > 0 && (source[start - 1] == ' ' || source[start - 1] == '\t')) --start;
    const bool ownLine = start == 0 || source[start - 1] == '\n';
    int level = 0;
    holderOf(tree_, line.index(), level);
    replacement = lineForm(line.path(), lineValue, level, crLf);
    if (ownLine) {
      from = start;
    } else {
      replacement.erase(0, replacement.find_first_not_of(' '));
    }
  } else {
    if (ifMissing == IfMissing::Refuse) refuse(path, kNoSuchValue);
    // A new line in a block that exists: after its last line, or after its header.
    std::optional<BlockRef> block;
    std::string_view linePath;
    for (std::size_t point = path.rfind('.'); point != std::string_view::npos && point > 0;
         point = path.rfind('.', point - 1)) {
      block = locateBlock(tree_.root(), path.substr(0, point));
      if (block) {
        linePath = path.substr(point + 1);
        break;
      }
    }
    if (!block || linePath.empty() || linePath.find_first_of("@[") != std::string_view::npos) {
      refuse(path, kNoSuchValue);
    }
    const auto lines = block->properties();
    if (lines.empty()) {
      from = headerEnd(source, offsetIn(tree_, block->className()) + block->className().size());
    } else {
      LineRef last = *lines.begin();
      for (LineRef line : lines) last = line;
      if (tree_.nodes()[last.index()].flags & PropertyTree::kNameInArena) {
        refuse(path, kLastPathSplitByBlanks);
      }
      from = lineEnd(source, offsetIn(tree_, last.path()));
    }
    to = from;
    replacement = crLf ? "\r\n" : "\n";
    int level = 0;
    holderOf(tree_, block->index(), level);
    replacement += lineForm(linePath, value, level, crLf);
  }
  // A value that the text ran straight into a word after it ("5300cend") stays apart from it.
  if (to < source.size() && hasClass(source[to], kIdentChar) &&
      hasClass(replacement.back(), kIdentChar | kNumberChar)) {
    replacement += ' ';
  }
  std::string text;
  text.reserve(source.size() + replacement.size());
  text.append(source.substr(0, from)).append(replacement).append(source.substr(to));
  tree_ = readPropertyText(std::move(text));
}

}  // namespace pru::proptext

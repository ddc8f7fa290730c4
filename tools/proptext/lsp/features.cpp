// The document requests, answered from the outline of the text and the program's classes.
#include "tools/proptext/lsp/features.h"

#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "platform/component.h"
#include "tools/proptext/lsp/class_model.h"
#include "tools/proptext/lsp/diagnostics.h"
#include "tools/proptext/lsp/outline.h"

namespace proptext::lsp {
namespace {

using Json = nlohmann::json;

// LSP's kinds.
constexpr int kSymbolObject = 19;
constexpr int kSymbolProperty = 7;
constexpr int kCompletionProperty = 10;
// The same 7 as the symbol kind for a property above: LSP numbers symbol kinds and completion item
// kinds in separate lists, so the two sets must not be mixed.
constexpr int kCompletionClass = 7;
constexpr int kCompletionValue = 12;
constexpr int kCompletionModule = 9;  // an object property, whose own follow a point
constexpr int kCompletionReference = 18;

// Offsets into the text are bytes throughout; this is where they turn into LSP positions, with the
// character counted in the units of the encoding agreed at initialize.
Json position(const Document& d, std::size_t offset, Encoding e) {
  const Position p = d.positionOf(offset, e);
  return {{"line", p.line}, {"character", p.character}};
}

// The limit counts bytes: a value of 60 bytes stays whole, one of 61 becomes its first 60 and
// three points. A cut can fall inside a UTF-8 character, which dump() in server.cpp then writes
// with a replacement character.
std::string shortened(std::string_view s) {
  constexpr std::size_t kMax = 60;
  std::string out(s.substr(0, kMax));
  for (char& c : out) {
    // Each CR and each LF becomes a blank of its own, so a value over several lines gives a detail
    // on one line.
    if (c == '\r' || c == '\n') c = ' ';
  }
  if (s.size() > kMax) out += "...";
  return out;
}

// Calls itself for the lines of a collection, which become children of the property that holds
// them. The outline keeps the lines of all the items in one list, so the items themselves do not
// show as a level.
Json lineSymbol(const Document& d, const OutlineLine& line, Encoding e) {
  Json s = {{"name", line.path},
            {"kind", kSymbolProperty},
            {"range", rangeOf(d, line.span.begin, line.span.end, e)},
            {"selectionRange", rangeOf(d, line.pathSpan.begin, line.pathSpan.end, e)}};
  // A line that breaks off before its value, such as a path with no "=", still gets a symbol, only
  // without detail and children.
  if (line.value != nullptr) {
    s["detail"] = shortened(std::string_view(d.text()).substr(
        line.value->span.begin, line.value->span.end - line.value->span.begin));
    if (!line.value->lines.empty()) {
      Json children = Json::array();
      for (const OutlineLine& l : line.value->lines) children.push_back(lineSymbol(d, l, e));
      s["children"] = std::move(children);
    }
  }
  return s;
}

Json blockSymbol(const Document& d, const OutlineBlock& b, Encoding e) {
  Json children = Json::array();
  for (const OutlineLine& l : b.lines) children.push_back(lineSymbol(d, l, e));
  for (const OutlineBlock& c : b.children) children.push_back(blockSymbol(d, c, e));
  // The class stands in for the name of an unnamed block, and nameSpan then covers the class as
  // well, so the label and the selected text agree.
  return {{"name", b.name.empty() ? b.className : b.name},
          {"detail", b.className},
          {"kind", kSymbolObject},
          {"range", rangeOf(d, b.span.begin, b.span.end, e)},
          {"selectionRange", rangeOf(d, b.nameSpan.begin, b.nameSpan.end, e)},
          {"children", std::move(children)}};
}

void foldLines(const Document& d, const std::vector<OutlineLine>& lines, Json& out);

void fold(const Document& d, Span span, Json& out) {
  const std::size_t first = d.lineOf(span.begin);
  // The end of a span is one past its last byte, so the last line is looked up from the byte
  // before it. The test for 0 keeps the unsigned subtraction from wrapping round.
  const std::size_t last = d.lineOf(span.end == 0 ? 0 : span.end - 1);
  if (last > first) out.push_back({{"startLine", first}, {"endLine", last}});
}

// A value gets a range when it reaches over more than one line, whatever its kind: a collection, a
// list, or a text joined with "+" across lines. The values inside a collection are then folded in
// turn.
void foldLines(const Document& d, const std::vector<OutlineLine>& lines, Json& out) {
  for (const OutlineLine& l : lines) {
    if (l.value == nullptr) continue;
    fold(d, l.value->span, out);
    foldLines(d, l.value->lines, out);
  }
}

void foldBlock(const Document& d, const OutlineBlock& b, Json& out) {
  fold(d, b.span, out);
  foldLines(d, b.lines, out);
  for (const OutlineBlock& c : b.children) foldBlock(d, c, out);
}

// The innermost block whose text holds the offset, and whether it was found at all.
const OutlineBlock* blockAt(const OutlineBlock& b, std::size_t offset) {
  // A block that was not read to its end has no upper bound here. While the user types, the text
  // after the broken place still belongs to that block, and completion there can find its class.
  if (offset < b.span.begin || (b.complete && offset > b.span.end)) return nullptr;
  // Children are tried before the block itself, which is what makes the result the innermost one.
  for (const OutlineBlock& c : b.children) {
    if (const OutlineBlock* inner = blockAt(c, offset)) return inner;
  }
  return &b;
}

// Lines inside a collection are tried before the line that holds it, so the innermost line wins.
// The end of a span counts as inside, so a cursor just behind a value still finds its line. The
// pointer returned points into the outline and lasts no longer than it.
const OutlineLine* lineAt(const std::vector<OutlineLine>& lines, std::size_t offset) {
  for (const OutlineLine& l : lines) {
    if (l.value != nullptr) {
      if (const OutlineLine* inner = lineAt(l.value->lines, offset)) return inner;
    }
    if (l.span.contains(offset)) return &l;
  }
  return nullptr;
}

// Whether the line is one of a collection item's, whose class the outline does not know.
bool inCollection(const std::vector<OutlineLine>& lines, const OutlineLine* line) {
  for (const OutlineLine& l : lines) {
    if (l.value == nullptr) continue;
    for (const OutlineLine& inner : l.value->lines) {
      // Compares addresses, not contents: the line must come from these same vectors, as lineAt
      // returns it.
      if (&inner == line) return true;
    }
    if (inCollection(l.value->lines, line)) return true;
  }
  return false;
}

// Depth first and in the order of the text, beginning with the block given, so the first of
// several equal names is found. Unnamed blocks never match, though their children are searched.
const OutlineBlock* blockNamed(const OutlineBlock& b, std::string_view name) {
  if (!b.name.empty() && platform::sameText(b.name, name)) return &b;
  for (const OutlineBlock& c : b.children) {
    if (const OutlineBlock* found = blockNamed(c, name)) return found;
  }
  return nullptr;
}

// Returns a view into the caller's characters, so they must outlive it.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The outline joins a path without the blanks around its points; typed text must be brought to the
// same form, "Font . Name" to "Font.Name", before the class model is asked about it.
std::string withoutBlanks(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (c != ' ' && c != '\t') out += c;
  }
  return out;
}

Json item(const std::string& label, int kind, const std::string& detail = {}) {
  Json i = {{"label", label}, {"kind", kind}};
  if (!detail.empty()) i["detail"] = detail;
  return i;
}

}  // namespace

Json rangeOf(const Document& d, std::size_t begin, std::size_t end, Encoding e) {
  return {{"start", position(d, begin, e)}, {"end", position(d, end, e)}};
}

Json documentSymbols(const Document& d, Encoding e) {
  const Outline outline = outlineOf(d.text());
  Json out = Json::array();
  // A root keyword with no class name after it leaves className empty, and there would be nothing
  // to call the symbol.
  if (outline.hasRoot && !outline.root.className.empty())
    out.push_back(blockSymbol(d, outline.root, e));
  return out;
}

// Takes no encoding because a folding range here carries line numbers only.
Json foldingRanges(const Document& d) {
  const Outline outline = outlineOf(d.text());
  Json out = Json::array();
  if (outline.hasRoot) foldBlock(d, outline.root, out);
  return out;
}

// An empty array tells the editor to change nothing, and each case that cannot be formatted
// without loss ends that way. Otherwise the text is read, written anew and compared with the old
// one.
Json formattingEdits(const Document& d, Encoding e) {
  const std::string& text = d.text();
  Json out = Json::array();
  // A byte outside ASCII would be written as the code of its code page's character, which is
  // not what the editor shows; text after the root block would be lost.
  if (firstNonAscii(text) < text.size()) return out;
  std::string formatted;
  try {
    const pru::proptext::PropertyTree tree =
        pru::proptext::readPropertyText(std::string_view(text));
    formatted = pru::proptext::writePropertyText(tree);
  } catch (const pru::proptext::Exception&) {
    // A text the reader refuses has no tree to write, so it stays as the user left it.
    return out;
  }
  const Outline outline = outlineOf(text);
  // afterRoot equals the text's size only when nothing but blanks follows the root block. It is
  // still 0 when the outline broke off, which ends here as well.
  if (outline.afterRoot < text.size()) return out;
  // The empty line that the program's saved files end with stays.
  std::string_view t = text;
  // One line end is taken off, and a second one still there means an empty last line.
  // "end\r\n\r\n" leaves "end\r\n" and gets the extra line; "end\r\n" leaves "end" and does not.
  if (t.ends_with("\r\n")) {
    t.remove_suffix(2);
  } else if (t.ends_with('\n')) {
    t.remove_suffix(1);
  }
  if (t.size() < text.size() && t.ends_with('\n')) formatted += "\r\n";
  if (formatted == text) return out;
  // One edit over the whole lines that differ.
  std::size_t headOld = 0;
  while (headOld < text.size() && headOld < formatted.size() &&
         text[headOld] == formatted[headOld]) {
    ++headOld;
  }
  while (headOld > 0 && text[headOld - 1] != '\n') --headOld;
  // Everything before the head is equal in both texts, so one offset serves for both.
  std::size_t headNew = headOld;
  std::size_t tailOld = text.size();
  std::size_t tailNew = formatted.size();
  // Neither tail may pass the head, or the equal beginning and the equal end would overlap and the
  // lengths come out wrong.
  while (tailOld > headOld && tailNew > headNew && text[tailOld - 1] == formatted[tailNew - 1]) {
    --tailOld;
    --tailNew;
  }
  // Moves the tail forward to the start of a line. Both offsets go in step because the bytes
  // behind them are equal. With "a = 1\n" against "a = 2\n" the head goes back from 4 to 0 and the
  // tail forward from 5 to 6, so the whole line is replaced.
  while (tailOld > headOld && tailOld < text.size() && text[tailOld - 1] != '\n') {
    ++tailOld;
    ++tailNew;
  }
  out.push_back({{"range", rangeOf(d, headOld, tailOld, e)},
                 {"newText", formatted.substr(headNew, tailNew - headNew)}});
  return out;
}

// A null result is LSP's way to say that there is nothing to show, and each early return gives it.
Json hover(const Document& d, Position p, Encoding e) {
  const Outline outline = outlineOf(d.text());
  const std::size_t offset = d.offsetOf(p, e);
  if (!outline.hasRoot) return nullptr;
  const OutlineBlock* block = blockAt(outline.root, offset);
  if (block == nullptr) return nullptr;
  const OutlineLine* line = lineAt(block->lines, offset);
  // The block's class would be the wrong one to look an item's property up in, so lines inside a
  // collection get no hover.
  if (line == nullptr || inCollection(block->lines, line)) return nullptr;
  std::string_view value;
  if (line->value != nullptr) {
    value = std::string_view(d.text()).substr(line->value->span.begin,
                                              line->value->span.end - line->value->span.begin);
  }
  const auto text = describe(block->className, line->path, value);
  if (!text) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", *text}}},
          {"range", rangeOf(d, line->span.begin, line->span.end, e)}};
}

// Decides from the raw text of the line before the cursor, since a line being typed is often just
// where the outline breaks off. The outline supplies the enclosing block and the names in the
// file.
Json completion(const Document& d, Position p, Encoding e) {
  const std::string& text = d.text();
  const std::size_t offset = d.offsetOf(p, e);
  const std::size_t lineBegin = d.lineStart(d.lineOf(offset));
  const std::string_view before = std::string_view(text).substr(lineBegin, offset - lineBegin);
  Json items = Json::array();
  const Outline outline = outlineOf(text);
  const OutlineBlock* block = outline.hasRoot ? blockAt(outline.root, offset) : nullptr;
  // A nested block's header: the classes it may name.
  const std::string_view head = trimmed(before);
  for (std::string_view keyword : {"object ", "inherited ", "inline "}) {
    if (head.size() >= keyword.size() &&
        platform::sameText(head.substr(0, keyword.size()), keyword)) {
      // A class may stand after the colon, as in "object Ok: Bu", or right after the keyword, as
      // in "object Bu", where the word could still become a name. Two words with no colon between
      // them get no proposals.
      const std::string_view rest = head.substr(keyword.size());
      const bool className =
          rest.find(':') != std::string_view::npos || rest.find(' ') == std::string_view::npos;
      if (className && outline.hasRoot) {
        for (const std::string& c : nestedClasses(outline.root.className)) {
          items.push_back(item(c, kCompletionClass));
        }
      }
      // Returns even with an empty list, so that a header line is not taken for a property path
      // below.
      return items;
    }
  }
  if (block == nullptr) return items;
  const std::size_t equals = before.find('=');
  if (equals != std::string_view::npos) {
    // A value: the names the property takes, the components of the file for a reference.
    const std::string path = withoutBlanks(before.substr(0, equals));
    for (const std::string& v : valueNames(block->className, path)) {
      items.push_back(item(v, kCompletionValue));
    }
    if (isReference(block->className, path)) {
      // The components that the file's nested blocks make.
      std::vector<const OutlineBlock*> pending{&outline.root};
      while (!pending.empty()) {
        const OutlineBlock* b = pending.back();
        pending.pop_back();
        if (b != &outline.root && !b->name.empty()) {
          items.push_back(item(b->name, kCompletionReference, b->className));
        }
        // The vector is used as a stack, so children go on in reverse to come off in the order of
        // the text: with A and B, B is pushed first and A is taken first, with its own children
        // before B.
        for (auto it = b->children.rbegin(); it != b->children.rend(); ++it)
          pending.push_back(&*it);
      }
    }
    return items;
  }
  // A property path: the names after the last point, of the object before it.
  std::string typed = withoutBlanks(before);
  // "Font.Na" asks for the names of "Font", and "Cap", without a point, for those of the block
  // itself. The part after the last point does not narrow the list here.
  const std::size_t point = typed.rfind('.');
  const std::string objectPath = point == std::string::npos ? "" : typed.substr(0, point);
  for (const PropertyName& n : propertyNames(block->className, objectPath)) {
    // The point is added to an object property because a further name must follow it.
    items.push_back(item(n.object ? n.name + "." : n.name,
                         n.object ? kCompletionModule : kCompletionProperty, n.detail));
  }
  return items;
}

Json definition(const Document& d, const std::string& uri, Position p, Encoding e) {
  const Outline outline = outlineOf(d.text());
  const std::size_t offset = d.offsetOf(p, e);
  if (!outline.hasRoot) return nullptr;
  const OutlineBlock* block = blockAt(outline.root, offset);
  if (block == nullptr) return nullptr;
  const OutlineLine* line = lineAt(block->lines, offset);
  // The cursor has to be on the value, not on the path, and the value must be an identifier;
  // texts, numbers, sets and lists have an empty one. Lines inside a collection are allowed, as
  // the search goes by name and needs no class.
  if (line == nullptr || line->value == nullptr || line->value->identifier.empty() ||
      !line->value->span.contains(offset)) {
    return nullptr;
  }
  // Owner.Button3 and Pru.Button3 name Button3 of the file; a reference with no point names
  // a component of the root.
  std::string_view name = line->value->identifier;
  if (const std::size_t point = name.rfind('.'); point != std::string_view::npos) {
    name = name.substr(point + 1);
  }
  const OutlineBlock* target = blockNamed(outline.root, name);
  if (target == nullptr) return nullptr;
  return {{"uri", uri}, {"range", rangeOf(d, target->nameSpan.begin, target->nameSpan.end, e)}};
}

}  // namespace proptext::lsp

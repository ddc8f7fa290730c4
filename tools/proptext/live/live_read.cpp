// Reads a file's content onto a fresh headless window, and finds the line of what failed: the
// component reader names the object and the property path, a class or a component, which the
// tree of the same text leads back to.
#include "tools/proptext/live/live_read.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include <pru/proptext/reader.h>
#include "backends/headless/headless_backend.h"
#include "comp/pru.h"
#include "funciones/funciones.h"
#include "funciones/text_to_read.h"
#include "platform/application.h"
#include "platform/component.h"
#include "platform/exception.h"

namespace proptext::live {
namespace {

namespace pt = pru::proptext;

// The text between two markers of a message: "Error reading " A ": ", "Class " A " not found".
std::optional<std::string_view> between(std::string_view m, std::string_view before,
                                        std::string_view after) {
  if (!m.starts_with(before)) return std::nullopt;
  m.remove_prefix(before.size());
  const std::size_t end = after.empty() ? m.size() : m.find(after);
  if (end == std::string_view::npos) return std::nullopt;
  return m.substr(0, end);
}

// The class that a header line names: "object Memo1: TMemo" and "object TMemo" name TMemo;
// empty for a first line that is no header. Only the line's beginning counts, as the program
// puts a header of its own in place of the whole line.
std::string headerClass(std::string_view content) {
  const std::string_view line = content.substr(0, content.find('\n'));
  std::size_t at = 0;
  const auto blanks = [&] {
    while (at < line.size() && line[at] >= 1 && line[at] <= 32) ++at;
  };
  const auto word = [&] {
    blanks();
    const std::size_t begin = at;
    const auto letter = [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (at < line.size() && letter(line[at])) {
      while (at < line.size() && (letter(line[at]) || (line[at] >= '0' && line[at] <= '9'))) ++at;
    }
    return line.substr(begin, at - begin);
  };
  const std::string_view keyword = word();
  if (!platform::sameText(keyword, "object") && !platform::sameText(keyword, "inherited") &&
      !platform::sameText(keyword, "inline")) {
    return {};
  }
  const std::string_view first = word();
  blanks();
  if (at < line.size() && line[at] == ':') ++at;
  // "object Memo1 TMemo", which the reader refuses, reads too once its line gives way.
  const std::string_view second = word();
  return std::string(second.empty() ? first : second);
}

// Finds, in the order the component reader applies them, the node that a message names.
class Finder {
 public:
  Finder(const pt::PropertyTree& tree, std::string_view rootName)
      : tree_(tree), rootName_(rootName) {}

  std::optional<std::size_t> lineOf(const std::string& message) {
    if (const auto site = between(message, "Error reading ", ": ")) {
      // Object names hold no point; the path follows the first one.
      const std::size_t point = site->find('.');
      if (point == std::string_view::npos) return std::nullopt;
      const std::string_view object = site->substr(0, point);
      const std::string_view path = site->substr(point + 1);
      if (auto at = findLine(tree_.root(), true, object, path, true)) return at;
      if (auto at = findLine(tree_.root(), true, object, path, false)) return at;
      return std::nullopt;
    }
    if (const auto cls = between(message, "Class ", " not found")) {
      return findBlock(tree_.root(),
                       [&](pt::BlockRef b) { return platform::sameText(b.className(), *cls); });
    }
    if (const auto name = between(message, "A component named ", " already exists")) {
      return findBlock(tree_.root(),
                       [&](pt::BlockRef b) { return platform::sameText(b.name(), *name); });
    }
    if (const auto name = between(message, "Ancestor for '", "' not found")) {
      return findBlock(tree_.root(), [&](pt::BlockRef b) {
        return b.kind() == pt::BlockKind::Inherited && platform::sameText(b.name(), *name);
      });
    }
    return std::nullopt;
  }

 private:
  // The object's name as the message gives it: the root's live name, a nested block's name,
  // or the class of one without a name.
  std::string_view holderName(pt::BlockRef b, bool root) const {
    if (root) return rootName_;
    return b.name().empty() ? b.className() : b.name();
  }

  std::optional<std::size_t> findLine(pt::BlockRef b, bool root, std::string_view object,
                                      std::string_view path, bool byObject) {
    if (!byObject || platform::sameText(holderName(b, root), object)) {
      for (pt::LineRef line : b.properties()) {
        if (line.path() == path) return lineOfNode(line.index());
      }
    }
    for (pt::BlockRef child : b.children()) {
      if (auto at = findLine(child, false, object, path, byObject)) return at;
    }
    return std::nullopt;
  }

  template <typename Match>
  std::optional<std::size_t> findBlock(pt::BlockRef b, const Match& match) {
    for (pt::BlockRef child : b.children()) {
      if (match(child)) return lineOfNode(child.index());
      if (auto at = findBlock(child, match)) return at;
    }
    return std::nullopt;
  }

  // The line where a node's name stands in the text: the first node at or before it whose
  // name is a view of the text (a name rebuilt in the tree's arena, such as a path written
  // with blanks around its points, is not).
  std::optional<std::size_t> lineOfNode(std::size_t index) const {
    const std::string_view source = tree_.source();
    for (std::size_t i = index + 1; i-- > 0;) {
      if (tree_.nodes()[i].flags & pt::PropertyTree::kNameInArena) continue;
      const std::string_view name = tree_.nameOf(i);
      if (name.empty() || name.data() < source.data() ||
          name.data() > source.data() + source.size()) {
        continue;
      }
      const std::string_view before =
          source.substr(0, static_cast<std::size_t>(name.data() - source.data()));
      std::size_t line = 1;
      for (const char c : before) line += c == '\n';
      return line;
    }
    return std::nullopt;
  }

  const pt::PropertyTree& tree_;
  std::string_view rootName_;
};

}  // namespace

std::optional<LiveFault> liveReadFault(std::string_view content) {
  backends::headless::HeadlessBackend backend;
  platform::TApplication application(backend);
  const std::unique_ptr<TPru> window = createPru();
  window->SetVisible(true);
  try {
    // Which object the file is for: the class its first line names. The program puts a header
    // of its own in place of that line, so the rest of the line plays no part in the reading.
    const std::string className = headerClass(content);
    platform::TComponent* target = nullptr;
    if (platform::sameText(className, "TMemo")) {
      target = window->Memo1;
    } else if (platform::sameText(className, "TPru")) {
      target = window.get();
    } else {
      // Not a memo's or a window's file: its own fault if it has one, else that no live
      // object takes it.
      const pt::PropertyTree own = pt::readPropertyText(content);
      return LiveFault{"No live object reads a " + std::string(own.root().className()) +
                           " block: the memo reads TMemo, the window TPru",
                       1};
    }
    const std::string named = target->Name().empty() ? "" : target->Name() + ": ";
    const std::string text =
        funciones::textToRead(content, "object " + named + std::string(target->ClassName()));
    const pt::PropertyTree tree = pt::readPropertyText(std::string_view(text));
    try {
      funciones::TextoAComponente(*target, std::string_view(text));
    } catch (const platform::Exception& e) {
      return LiveFault{e.message(), Finder(tree, target->Name()).lineOf(e.message())};
    }
  } catch (const pt::EParserError& e) {
    std::optional<std::size_t> line;
    if (e.line() > 0) line = static_cast<std::size_t>(e.line());
    return LiveFault{e.message(), line};
  } catch (const platform::Exception& e) {
    return LiveFault{e.message(), std::nullopt};
  } catch (const std::bad_alloc&) {
    return LiveFault{platform::EOutOfMemory().message(), std::nullopt};
  }
  return std::nullopt;
}

}  // namespace proptext::live

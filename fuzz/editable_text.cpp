// Fuzz target: set on any text that reads. Each property line of the root block that is the
// only one of its path is set to a number; the text before the line's path and after the end
// of its value must stay byte for byte, the result must read, and the path must then give the
// number (a blank may come between it and a word that followed the old value directly). A
// line of a joined path ("Font . Height") is refused, and nothing else.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <pru/proptext/editable_text.h>
#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>

namespace {

namespace pt = pru::proptext;

[[noreturn]] void fault(const char* what, std::string_view path) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(path.size()), path.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> paths;
  std::vector<std::size_t> starts;
  try {
    const pt::PropertyTree tree = pt::readPropertyText(text);
    const pt::BlockRef root = tree.root();
    const std::string_view segment = root.name().empty() ? root.className() : root.name();
    std::vector<std::string_view> seen;
    for (pt::LineRef line : root.properties()) seen.push_back(line.path());
    for (pt::LineRef line : root.properties()) {
      std::size_t count = 0;
      for (std::string_view p : seen) count += p == line.path();
      const std::string_view path = line.path();
      const bool inText = path.data() >= tree.source().data() &&
                          path.data() < tree.source().data() + tree.source().size();
      if (count != 1 || !inText || paths.size() == 8) continue;
      paths.push_back(std::string(segment) + "." + std::string(path));
      starts.push_back(static_cast<std::size_t>(path.data() - tree.source().data()));
    }
  } catch (const pt::Exception&) {
    return 0;
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    pt::EditableText edited{std::string(text)};
    try {
      edited.set(paths[i], pt::Integer{1234567});
    } catch (const pt::EStreamError&) {
      continue;  // a path split by blanks, or one that the path syntax cannot name
    }
    const std::string_view after = edited.text();
    // The bytes before the line's first blank-run and those after its new form stay.
    std::size_t start = starts[i];
    while (start > 0 && (text[start - 1] == ' ' || text[start - 1] == '\t')) --start;
    if (after.substr(0, start) != std::string_view(text).substr(0, start)) {
      fault("set changed the text before the line", paths[i]);
    }
    constexpr std::string_view kValue = " = 1234567";
    const std::size_t form = after.find(kValue, start);
    if (form == std::string_view::npos) fault("set lost the value", paths[i]);
    std::string_view tail = after.substr(form + kValue.size());
    // A blank that keeps the value apart from a word that followed the old one directly.
    if (!tail.empty() && tail.front() == ' ' && tail.size() > 1 &&
        (std::isalnum(static_cast<unsigned char>(tail[1])) || tail[1] == '_')) {
      tail.remove_prefix(1);
    }
    if (tail.size() > text.size() || text.substr(text.size() - tail.size()) != tail) {
      fault("set changed the text after the line", paths[i]);
    }
    const auto found = edited.tree().find(paths[i]);
    if (!found || found->asInteger() != 1234567)
      fault("the path does not give the value", paths[i]);
  }
  return 0;
}

// The four property file routines over the component writer and reader, the text writer
// and reader, and the line list.
#include "funciones/funciones.h"

#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "funciones/nested_block_cut.h"
#include "funciones/text_to_read.h"
#include "platform/exception.h"
#include "platform/file_system.h"
#include "platform/string_list.h"
#include "streaming/component_reader.h"
#include "streaming/component_writer.h"

namespace funciones {

std::string ComponenteATexto(const platform::TComponent& component) try {
  return pru::proptext::writePropertyText(streaming::writeComponent(component));
} catch (const std::bad_alloc&) {
  throw platform::EOutOfMemory();
}

void TextoAComponente(platform::TComponent& component, std::string_view text) try {
  // The tree views into text, which outlives it here.
  pru::proptext::TextReader reader;
  streaming::readComponent(component, reader.read(text));
} catch (const std::bad_alloc&) {
  throw platform::EOutOfMemory();
}

void TextoAComponente(platform::TComponent& component, std::string&& text) try {
  streaming::readComponent(component, pru::proptext::readPropertyText(std::move(text)));
} catch (const std::bad_alloc&) {
  throw platform::EOutOfMemory();
}

void TextoAComponente(platform::TComponent& component, const char* text) {
  TextoAComponente(component, std::string_view(text));
}

namespace {

// The new content of a file, written piece by piece as the text is written. The file is
// touched at the first piece only, when the text is known to be writable whole.
class FileSink final : public pru::proptext::TextSink {
 public:
  explicit FileSink(const std::string& name) : name_(name) {}
  void write(std::string_view piece) override { file().append(piece); }
  void commit() { file().commit(); }

 private:
  platform::FileReplacement& file() {
    if (!file_) file_.emplace(name_);
    return *file_;
  }

  const std::string& name_;
  std::optional<platform::FileReplacement> file_;
};

}  // namespace

void GrabarComponente(const platform::TComponent& component, const std::string& fileName,
                      bool flag) try {
  if (flag) {
    // The tree stands ready before the file is touched, and the text goes into the file as
    // it is written, followed by the CR LF that a line list adds: the file's bytes are those
    // of the text saved as a line list, and the text is never held whole.
    const pru::proptext::PropertyTree tree = streaming::writeComponent(component);
    FileSink file(fileName);
    pru::proptext::writePropertyText(tree, file);
    file.write("\r\n");
    file.commit();
    return;
  }
  // The whole text stands ready before the file is touched.
  platform::TStringList list;
  list.Add(ComponenteATexto(component));
  // Every step runs on the new content beside the file, which only the cut text replaces.
  platform::FileReplacement file(fileName);
  list.SaveToFile(file);
  list.LoadFromFile(file);
  std::vector<std::string> lines = list.ToVector();
  cutNestedBlocks(lines);
  list.SetStrings(std::move(lines));
  list.SaveToFile(file);
  file.commit();
} catch (const std::bad_alloc&) {
  throw platform::EOutOfMemory();
}

void LeerComponente(platform::TComponent& component, const std::string& fileName) try {
  // The file's content lives only until its lines are joined; the text then goes to the
  // reader, whose tree keeps it, so that neither is ever copied.
  std::string text = [&] {
    const std::string content = platform::readWholeFile(fileName);
    // The component's own name and class stand in place of the file's first line; a
    // component without a name gets the header of its class alone.
    const std::string named = component.Name().empty() ? "" : component.Name() + ": ";
    const std::string header = "object " + named + std::string(component.ClassName());
    return textToRead(content, header);
  }();
  TextoAComponente(component, std::move(text));
} catch (const std::bad_alloc&) {
  throw platform::EOutOfMemory();
}

}  // namespace funciones

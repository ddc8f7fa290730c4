// The four property file routines over the component writer and reader, the text writer
// and reader, and the line list.
#include "funciones/funciones.h"

#include <new>
#include <utility>

#include "funciones/nested_block_cut.h"
#include "funciones/text_to_read.h"
#include "platform/exception.h"
#include "platform/file_system.h"
#include "platform/string_list.h"
#include "streaming/component_reader.h"
#include "streaming/component_writer.h"
#include "streaming/text_reader.h"
#include "streaming/text_writer.h"

namespace funciones {

std::string ComponenteATexto(const platform::TComponent& component) try {
  return streaming::writePropertyText(streaming::writeComponent(component));
} catch (const std::bad_alloc&) {
  throw platform::EOutOfMemory();
}

void TextoAComponente(platform::TComponent& component, std::string_view text) try {
  // The tree views into text, which outlives it here.
  streaming::TextReader reader;
  streaming::readComponent(component, reader.read(text));
} catch (const std::bad_alloc&) {
  throw platform::EOutOfMemory();
}

void TextoAComponente(platform::TComponent& component, std::string&& text) try {
  streaming::readComponent(component, streaming::readPropertyText(std::move(text)));
} catch (const std::bad_alloc&) {
  throw platform::EOutOfMemory();
}

void TextoAComponente(platform::TComponent& component, const char* text) {
  TextoAComponente(component, std::string_view(text));
}

void GrabarComponente(const platform::TComponent& component, const std::string& fileName,
                      bool flag) try {
  // The whole text stands ready before the file is touched.
  platform::TStringList list;
  list.Add(ComponenteATexto(component));
  if (flag) {
    list.SaveToFile(fileName);
    return;
  }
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

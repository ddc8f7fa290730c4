// The four property file routines over the component writer and reader, the text writer
// and reader, and the line list.
#include "funciones/funciones.h"

#include <utility>

#include "funciones/nested_block_cut.h"
#include "funciones/text_to_read.h"
#include "platform/file_system.h"
#include "platform/string_list.h"
#include "streaming/component_reader.h"
#include "streaming/component_writer.h"
#include "streaming/text_reader.h"
#include "streaming/text_writer.h"

namespace funciones {

std::string ComponenteATexto(const platform::TComponent& component) {
  return streaming::writePropertyText(streaming::writeComponent(component));
}

void TextoAComponente(platform::TComponent& component, std::string_view text) {
  // The tree views into text, which outlives it here.
  streaming::TextReader reader;
  streaming::readComponent(component, reader.read(text));
}

void TextoAComponente(platform::TComponent& component, std::string&& text) {
  streaming::readComponent(component, streaming::readPropertyText(std::move(text)));
}

void TextoAComponente(platform::TComponent& component, const char* text) {
  TextoAComponente(component, std::string_view(text));
}

void GrabarComponente(const platform::TComponent& component, const std::string& fileName,
                      bool flag) {
  // The whole text stands ready before the file is touched.
  platform::TStringList list;
  list.Add(ComponenteATexto(component));
  if (!flag) {
    list.SaveToFile(fileName);
    list.LoadFromFile(fileName);
    std::vector<std::string> lines = list.ToVector();
    cutNestedBlocks(lines);
    list.SetStrings(std::move(lines));
  }
  list.SaveToFile(fileName);
}

void LeerComponente(platform::TComponent& component, const std::string& fileName) {
  // The file's content lives only until its lines are joined; the text then goes to the
  // reader, whose tree keeps it, so that neither is ever copied.
  std::string text = [&] {
    const std::string content = platform::readWholeFile(fileName);
    // The component's own name and class stand in place of the file's first line.
    const std::string header =
        "object " + component.Name() + ": " + std::string(component.ClassName());
    return textToRead(content, header);
  }();
  TextoAComponente(component, std::move(text));
}

}  // namespace funciones

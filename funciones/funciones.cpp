// The four property file routines over the component writer and reader, the text writer
// and reader, and the line list.
#include "funciones/funciones.h"

#include <utility>

#include "funciones/nested_block_cut.h"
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
  const streaming::ObjectBlock block = streaming::readPropertyText(text);
  streaming::readComponent(component, block);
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
  platform::TStringList list;
  list.LoadFromFile(fileName);
  // The component's own name and class stand in place of the file's first line; a
  // component without a name gets the header of its class alone.
  const std::string named = component.Name().empty() ? "" : component.Name() + ": ";
  list.Insert(1, "object " + named + std::string(component.ClassName()));
  std::size_t size = 0;
  for (int i = 1; i < list.Count(); ++i) size += list.Get(i).size() + 1;
  std::string text;
  text.reserve(size);
  for (int i = 1; i < list.Count(); ++i) {
    text += list.Get(i);
    text += '\n';
  }
  TextoAComponente(component, text);
}

}  // namespace funciones

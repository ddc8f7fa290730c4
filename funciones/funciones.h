// The four property file routines: a component as property text and back, and as a file.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"

namespace funciones {

// The component's property text: one object block, CR LF after every line.
std::string ComponenteATexto(const platform::TComponent& component);

// Checks the whole text, then applies it to the component; a text that breaks the format
// changes nothing.
void TextoAComponente(platform::TComponent& component, std::string_view text);
// The same for a text handed over: the tree read from it keeps it instead of a copy.
void TextoAComponente(platform::TComponent& component, std::string&& text);
void TextoAComponente(platform::TComponent& component, const char* text);

// Saves the component's property text, followed by one more CR LF, to the file. With the
// flag false the nested blocks are cut out: the file keeps the header, the component's own
// property lines, the end line and an empty line.
void GrabarComponente(const platform::TComponent& component, const std::string& fileName,
                      bool flag);

// Reads a file onto the component: its first line gives way to a header that names the
// component and its class, and the lines are joined with LF.
void LeerComponente(platform::TComponent& component, const std::string& fileName);

}  // namespace funciones

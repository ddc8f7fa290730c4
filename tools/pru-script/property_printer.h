// The current value of one property of a live component, as pru-script's print shows it.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"

namespace pru_script {

// The value of the property at the path (its names joined by points, such as Font.Name) of
// the component, whatever its default or stored rule says:
// - an integer as its identifier when its type's map has one (clRed), else its number;
// - an enumeration as its member (wsMaximized, True), a set as [fsBold, fsItalic];
// - a string as its plain text, in UTF-8;
// - a component reference as the component's name, an event as its method's name among the
//   published methods of root's class, either as nil when empty;
// - a defined property as it would be written (Lines.Strings: the lines joined by '|'; an
//   empty line when it would write nothing).
// EScriptError when the path names no property of the component.
std::string printedValue(const platform::TComponent& component, std::string_view path,
                         const platform::TComponent& root);

}  // namespace pru_script

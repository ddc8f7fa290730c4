// What the program's own classes say about a block: the properties its class publishes, the
// values a property takes, the classes a nested block may name. Asked of live objects on a
// headless window made for each question.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proptext::lsp {

struct PropertyName {
  std::string name;
  std::string detail;   // its type
  bool object = false;  // an object whose own properties follow a point: Font.
};

// The properties published at objectPath ("" for the block's own, "Font" for its font's) by
// an object of the class; empty for a class the program does not know.
std::vector<PropertyName> propertyNames(std::string_view className, std::string_view objectPath);

// The values a property takes by name: an enumeration's, a set's elements, the colours, True
// and False.
std::vector<std::string> valueNames(std::string_view className, std::string_view path);

// Whether the property holds a component reference, whose values are the file's components.
bool isReference(std::string_view className, std::string_view path);

// Markdown for a property line: its type, its default and what the value means.
std::optional<std::string> describe(std::string_view className, std::string_view path,
                                    std::string_view valueText);

// The classes that a nested block of a block of this class may name.
std::vector<std::string> nestedClasses(std::string_view rootClassName);

}  // namespace proptext::lsp

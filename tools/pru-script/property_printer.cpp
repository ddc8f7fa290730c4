// print's values: the property model walked along a path, each kind in its written form.
#include "tools/pru-script/property_printer.h"

#include <cstdint>

#include <pru/proptext/code_page.h>
#include "streaming/property_model.h"
#include "streaming/proptext_names.h"
#include "tools/pru-script/messages.h"
#include "tools/pru-script/script_error.h"

namespace pru_script {
namespace {

using streaming::PropertyDescriptor;
using streaming::PropertyKind;

// Printed for an empty reference, for an event without a published handler and for a Nil value.
constexpr std::string_view kNil = "nil";
constexpr std::string_view kListSeparator = "|";

// Bit n of the mask stands for member n: mask 5 lists members 0 and 2, and mask 0 gives "[]".
std::string setText(const streaming::EnumType& members, std::int64_t mask) {
  std::string text = "[";
  // The mask has 64 bits and a shift by 64 or more is undefined, so the loop stops there even if
  // the type has more members.
  for (int member = 0; member < members.count() && member < 64; ++member) {
    if ((static_cast<std::uint64_t>(mask) >> member) & 1U) {
      // A size above 1 means that a member already follows the bracket.
      if (text.size() > 1) text += ", ";
      text += members.name(member);
    }
  }
  return text + "]";
}

// The object is the one that holds the property, which after a path like Font.Name is no longer
// the component. The root serves only to name event handlers, and the path only the error text.
std::string publishedText(const PropertyDescriptor& property, const platform::TPersistent& object,
                          const platform::TComponent& root, const std::string& path) {
  switch (property.kind) {
    case PropertyKind::Integer: {
      const std::int64_t value = property.getOrdinal(object);
      if (property.map != nullptr) {
        if (std::optional<std::string_view> name = property.map->nameOf(value)) {
          return std::string(*name);
        }
      }
      return std::to_string(value);
    }
    case PropertyKind::Enumeration: {
      const std::int64_t value = property.getOrdinal(object);
      // An ordinal outside the type has no name to look up, so it is shown as a number: with three
      // members, 3 prints as "3" and -1 as "-1".
      if (value < 0 || value >= property.enumType->count()) return std::to_string(value);
      return std::string(property.enumType->name(static_cast<int>(value)));
    }
    case PropertyKind::Set:
      return setText(*property.enumType, property.getOrdinal(object));
    case PropertyKind::String:
      return pru::proptext::ansiToUtf8(property.getString(object));
    case PropertyKind::Reference: {
      const platform::TComponent* component = property.getReference(object);
      return component != nullptr ? component->Name() : std::string(kNil);
    }
    case PropertyKind::Event: {
      const platform::TNotifyEvent handler = property.getEvent(object);
      // The handler's code address is looked up among the methods of the root's class, not those
      // of the object that has the event. A handler that is not found there prints the same as no
      // handler.
      const streaming::PublishedMethod* method =
          handler ? streaming::classInfoOf(root).findMethod(handler.code) : nullptr;
      return method != nullptr ? std::string(method->name) : std::string(kNil);
    }
    // An object has no single text, so a path that ends on one, such as Font alone, leaves the
    // switch for the error that asks for one of its properties.
    case PropertyKind::Object:
      break;
  }
  throw EScriptError(std::string(kIsObject) + path);
}

// Tries the value kinds one after another and returns at the first that matches; a kind that none
// of them takes ends in the error. Lists call this again for each item, with the same path, so a
// fault inside a list names the whole property.
std::string valueText(const pru::proptext::Value& value, const std::string& path) {
  using namespace streaming;  // NOLINT: the value kinds
  if (const auto* integer = value.get<Integer>()) return std::to_string(integer->value);
  if (const auto* int64 = value.get<Int64>()) return std::to_string(int64->value);
  if (const auto* boolean = value.get<Boolean>()) return boolean->value ? "True" : "False";
  if (const auto* identifier = value.get<Identifier>()) return identifier->name;
  if (value.is<Nil>()) return std::string(kNil);
  if (const auto* text = value.get<Text>()) {
    // Goes through the single-byte code page first, so the text is limited to the characters that
    // a string property can show.
    return pru::proptext::ansiToUtf8(pru::proptext::unicodeToAnsi(text->chars));
  }
  if (const auto* set = value.get<Set>()) {
    std::string result = "[";
    for (const std::string& member : set->members) {
      if (result.size() > 1) result += ", ";
      result += member;
    }
    return result + "]";
  }
  if (const auto* list = value.get<List>()) {
    std::string result;
    for (const Value& item : list->items) {
      // Compares addresses, not contents, so an item equal to the first still gets its separator:
      // "a", "", "a" gives "a||a". This needs the loop to take items by reference.
      if (&item != &list->items.front()) result += kListSeparator;
      result += valueText(item, path);
    }
    return result;
  }
  throw EScriptError(std::string(kNoValueForm) + path);
}

}  // namespace

// Takes one name off the path per turn. For Font.Name the first turn finds Font and steps into its
// object, and the second finds Name in that object's own class and prints it. Each failed lookup
// breaks out to the one error at the end, which shows the full path with the component's name.
std::string printedValue(const platform::TComponent& component, std::string_view path,
                         const platform::TComponent& root) {
  const std::string fullPath = component.Name() + "." + std::string(path);
  const platform::TPersistent* object = &component;
  std::string_view rest = path;
  while (true) {
    const std::size_t dot = rest.find('.');
    // Without a dot, substr takes all that is left, which is then the last name.
    const std::string_view part = rest.substr(0, dot);
    const streaming::ClassInfo& info = streaming::classInfoOf(*object);
    const PropertyDescriptor* property = info.findProperty(part);
    if (dot == std::string_view::npos) {
      // A published property wins over a defined one of the same name.
      if (property != nullptr) return publishedText(*property, *object, root, fullPath);
      const streaming::DefinedProperty* defined = info.findDefined(part);
      if (defined == nullptr || !defined->write) break;
      const std::optional<pru::proptext::Value> value = defined->write(*object);
      return value ? valueText(*value, fullPath) : std::string();
    }
    // Only an Object property can be stepped into; a component reference in the middle of a path
    // is not followed.
    if (property == nullptr || property->kind != PropertyKind::Object) break;
    object = property->getObject(*object);
    if (object == nullptr) break;
    rest.remove_prefix(dot + 1);
  }
  throw EScriptError(std::string(kNoProperty) + fullPath);
}

}  // namespace pru_script

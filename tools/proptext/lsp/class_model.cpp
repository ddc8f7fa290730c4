// Looks the classes up through a fresh headless window: the window and its memo stand for
// TPru and TMemo, a component of the window or one made by its class for any other.
#include "tools/proptext/lsp/class_model.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <utility>

#include "backends/headless/headless_backend.h"
#include "comp/pru.h"
#include "platform/application.h"
#include "platform/component.h"
#include "streaming/identifier_maps.h"
#include "streaming/property_model.h"

namespace proptext::lsp {
namespace {

using streaming::ClassInfo;
using streaming::PropertyDescriptor;
using streaming::PropertyKind;

// An object of the class on a fresh window, given to f.
template <typename F>
auto withObject(std::string_view className, F&& f)
    -> decltype(f(std::declval<platform::TPersistent&>())) {
  // The backend comes first, then the application, the window and the made object, so destruction
  // runs the other way and the object goes before what it was made under. All of it is gone once f
  // has returned, so f's result must hold copies and no pointer or view into the object.
  backends::headless::HeadlessBackend backend;
  platform::TApplication application(backend);
  const std::unique_ptr<TPru> window = createPru();
  platform::TPersistent* object = nullptr;
  std::unique_ptr<platform::TComponent> made;
  if (platform::sameText(className, window->ClassName())) {
    object = window.get();
  } else {
    // The first component of the class wins, so a class the window already uses is answered by the
    // window's own object, with the state it has there.
    for (int i = 0; i < window->ComponentCount() && object == nullptr; ++i) {
      if (platform::sameText(window->Components(i)->ClassName(), className)) {
        object = window->Components(i);
      }
    }
    if (object == nullptr) {
      if (const ClassInfo* info = streaming::findClassInfo(className)) made = info->create();
      // The registered classes are asked both when no class info was found and when its create()
      // gave nothing.
      if (made == nullptr) {
        if (const ClassInfo* info = streaming::findRegisteredClass(className))
          made = info->create();
      }
      object = made.get();
    }
  }
  // decltype does not evaluate its operand, so the null pointer is not followed here. An unknown
  // class gives the value-initialised result of f: an empty vector, false or an empty optional.
  if (object == nullptr) return decltype(f(*object))();
  return f(*object);
}

// The object that a dotted path leads to through object properties, or nullptr.
platform::TPersistent* objectAt(platform::TPersistent& root, std::string_view path) {
  platform::TPersistent* object = &root;
  // An empty path gives the root itself. "Font" takes one step, and "Font." ends at the same
  // object because nothing is left after the point. A getObject that gives null ends the walk with
  // nullptr.
  while (!path.empty() && object != nullptr) {
    const std::size_t point = path.find('.');
    const std::string_view part = path.substr(0, point);
    const PropertyDescriptor* p = streaming::classInfoOf(*object).findProperty(part);
    if (p == nullptr || p->kind != PropertyKind::Object) return nullptr;
    object = p->getObject(*object);
    // The test for npos is needed: npos + 1 wraps to 0, so substr would give the last part again
    // and the walk would not end there.
    path = point == std::string_view::npos ? std::string_view() : path.substr(point + 1);
  }
  return object;
}

std::string_view kindName(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Integer:
      return "integer";
    case PropertyKind::Enumeration:
      return "enumeration";
    case PropertyKind::Set:
      return "set";
    case PropertyKind::String:
      return "text";
    case PropertyKind::Object:
      return "object";
    case PropertyKind::Reference:
      return "component reference";
    case PropertyKind::Event:
      return "event";
  }
  return "";
}

// The maps are tested before the kind, since a property with one of these maps would otherwise
// show only its plain kind. Maps and the boolean type are recognised by address, not by content.
std::string typeOf(const PropertyDescriptor& p) {
  if (p.map == &streaming::colorMap()) return "colour (integer or clXxx)";
  if (p.map == &streaming::charsetMap()) return "character set (integer or XXX_CHARSET)";
  if (p.map == &streaming::cursorMap()) return "cursor (integer or crXxx)";
  std::string type(kindName(p.kind));
  if (p.enumType == &streaming::booleanType()) return "boolean";
  return type;
}

// Tries the enumeration's name, then the map's name, then the plain number. The bounds test keeps
// an ordinal outside the enumeration away from name(), so it is shown as a number instead.
std::string valueText(const PropertyDescriptor& p, std::int64_t v) {
  if (p.kind == PropertyKind::Enumeration && p.enumType != nullptr && v >= 0 &&
      v < p.enumType->count()) {
    return std::string(p.enumType->name(static_cast<int>(v)));
  }
  if (p.map != nullptr) {
    if (const auto name = p.map->nameOf(v)) return std::string(*name);
  }
  return std::to_string(v);
}

// Two upper-case digits of the low byte, with higher bits masked off: 200 gives C8.
std::string hex2(std::int64_t v) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[(v >> 4) & 15], kHex[v & 15]};
}

// What a colour's value is: its RGB, or the system colour it stands for.
std::string colourMeaning(std::int64_t v) {
  // For a negative value the low byte is the system colour's number: $80000005, read by integerOf
  // as -2147483643, gives 5.
  if (v < 0) return "system colour " + std::to_string(v & 0xFF);
  if (v > 0xFFFFFF) return "special colour value";
  // Red is the lowest byte and blue the highest, the reverse of the #RRGGBB order written below:
  // $FF8000 gives RGB(0, 128, 255), #0080FF.
  const std::int64_t r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
  return "RGB(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + "), #" +
         hex2(r) + hex2(g) + hex2(b);
}

// Reads decimal digits with an optional minus, or hexadecimal digits after $. An empty text, a
// lone sign or any other character gives nothing, and so does "-$5", as the two prefixes exclude
// each other.
std::optional<std::int64_t> integerOf(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::int64_t v = 0;
  bool negative = false;
  std::size_t i = 0;
  int base = 10;
  if (s[0] == '$') {
    base = 16;
    i = 1;
  } else if (s[0] == '-') {
    negative = true;
    i = 1;
  }
  if (i == s.size()) return std::nullopt;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d = 0;
    if (c >= '0' && c <= '9') {
      // Setting bit 0x20 turns A to F into a to f, so both cases are taken.
      d = c - '0';
    } else if (base == 16 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')) {
      d = (c | 0x20) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    // The arithmetic is unsigned because overflow then wraps, where signed overflow would be
    // undefined.
    v = static_cast<std::int64_t>(static_cast<std::uint64_t>(v) * static_cast<std::uint64_t>(base) +
                                  static_cast<std::uint64_t>(d));
  }
  // Hexadecimal is taken as 32 bits with a sign, so $80000005 becomes negative, as colourMeaning
  // expects of a system colour, while $FFFFFF stays 16777215. Decimal values are left as they are.
  if (base == 16) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  return negative ? -v : v;
}

}  // namespace

std::vector<PropertyName> propertyNames(std::string_view className, std::string_view objectPath) {
  return withObject(className, [&](platform::TPersistent& root) {
    std::vector<PropertyName> out;
    platform::TPersistent* object = objectAt(root, objectPath);
    if (object == nullptr) return out;
    const ClassInfo& info = streaming::classInfoOf(*object);
    std::set<std::string_view> seen;
    // Goes from the object's class up through its ancestors. One set of seen names serves
    // published and defined properties alike, so a name met again higher up is dropped and the
    // entry nearest the class stays.
    for (const ClassInfo* c = &info; c != nullptr; c = c->parent()) {
      for (const PropertyDescriptor& p : c->properties()) {
        if (!seen.insert(p.name).second) continue;
        out.push_back({std::string(p.name), typeOf(p), p.kind == PropertyKind::Object});
      }
      for (const auto& d : c->definedProperties()) {
        if (!seen.insert(d.name).second) continue;
        out.push_back({std::string(d.name), "defined property", false});
      }
    }
    return out;
  });
}

std::vector<std::string> valueNames(std::string_view className, std::string_view path) {
  return withObject(className, [&](platform::TPersistent& root) {
    std::vector<std::string> out;
    // The last point divides the owner from the property: "Font.Color" looks up Color on the
    // object at "Font". Without a point the whole path is a property of the root.
    const std::size_t point = path.rfind('.');
    platform::TPersistent* object = objectAt(
        root, point == std::string_view::npos ? std::string_view() : path.substr(0, point));
    if (object == nullptr) return out;
    const PropertyDescriptor* p = streaming::classInfoOf(*object).findProperty(
        point == std::string_view::npos ? path : path.substr(point + 1));
    if (p == nullptr) return out;
    // The two sources are independent: a property with both an enumeration and a map lists the
    // enumeration's names first, then the map's.
    if (p->enumType != nullptr) {
      for (int i = 0; i < p->enumType->count(); ++i) out.emplace_back(p->enumType->name(i));
    }
    if (p->map != nullptr) {
      for (const auto& entry : p->map->entries()) out.emplace_back(entry.name);
    }
    return out;
  });
}

bool isReference(std::string_view className, std::string_view path) {
  return withObject(className, [&](platform::TPersistent& root) {
    const std::size_t point = path.rfind('.');
    platform::TPersistent* object = objectAt(
        root, point == std::string_view::npos ? std::string_view() : path.substr(0, point));
    if (object == nullptr) return false;
    const PropertyDescriptor* p = streaming::classInfoOf(*object).findProperty(
        point == std::string_view::npos ? path : path.substr(point + 1));
    // An unknown property answers false, as an unknown class or a path that leads to no object
    // does.
    return p != nullptr && p->kind == PropertyKind::Reference;
  });
}

std::optional<std::string> describe(std::string_view className, std::string_view path,
                                    std::string_view value) {
  // The return type is spelled out because the branches return nullopt and strings, and withObject
  // takes its own return type from it.
  return withObject(className, [&](platform::TPersistent& root) -> std::optional<std::string> {
    const std::size_t point = path.rfind('.');
    platform::TPersistent* object = objectAt(
        root, point == std::string_view::npos ? std::string_view() : path.substr(0, point));
    if (object == nullptr) return std::nullopt;
    const std::string_view name = point == std::string_view::npos ? path : path.substr(point + 1);
    const ClassInfo& info = streaming::classInfoOf(*object);
    const PropertyDescriptor* p = info.findProperty(name);
    if (p == nullptr) {
      if (info.findDefined(name) != nullptr) {
        // The class named is that of the object holding the property, so for a dotted path it is
        // the nested object's class and not className.
        return "**" + std::string(path) + "**: defined property of " + std::string(info.name());
      }
      return std::nullopt;
    }
    std::string text =
        "**" + std::string(path) + "**: " + typeOf(*p) + " (" + std::string(info.name()) + ")";
    if (p->defaultValue) text += "\n\nDefault: " + valueText(*p, *p->defaultValue);
    // A range is shown when at least one bound is narrower than the full 32-bit range; the full
    // range would tell the reader nothing.
    if (p->kind == PropertyKind::Integer && p->kind != PropertyKind::Enumeration &&
        (p->minValue != std::numeric_limits<std::int32_t>::min() ||
         p->maxValue != std::numeric_limits<std::int32_t>::max())) {
      text += "\n\nRange: " + std::to_string(p->minValue) + " to " + std::to_string(p->maxValue);
    }
    if (p->map == &streaming::colorMap()) {
      // The value is tried as a number first and then as a colour name. If it is neither, the line
      // about its meaning is left out and the rest still stands.
      std::optional<std::int64_t> v = integerOf(value);
      if (!v) {
        if (const auto named = p->map->valueOf(value)) v = *named;
      }
      if (v) text += "\n\n" + std::string(value) + ": " + colourMeaning(*v);
    }
    if (p->enumType != nullptr && p->enumType != &streaming::booleanType()) {
      text += "\n\nValues: ";
      for (int i = 0; i < p->enumType->count(); ++i) {
        if (i > 0) text += ", ";
        text += p->enumType->name(i);
      }
    }
    return text;
  });
}

std::vector<std::string> nestedClasses(std::string_view rootClassName) {
  std::vector<std::string> out;
  const ClassInfo* info = streaming::findClassInfo(rootClassName);
  // A window is made just when the first lookup fails. If the class is still unknown afterwards,
  // info stays null and the loop below adds nothing.
  if (info == nullptr) {
    // The class tables are made with the window.
    withObject("TPru", [](platform::TPersistent&) { return 0; });
    info = streaming::findClassInfo(rootClassName);
  }
  std::set<std::string> seen;
  // Fields of the class come before those of its ancestors, and each class name is listed once,
  // where it is first met.
  for (const ClassInfo* c = info; c != nullptr; c = c->parent()) {
    for (const auto& field : c->fields()) {
      if (seen.insert(std::string(field.className)).second) out.emplace_back(field.className);
    }
  }
  // TMenuItem does not depend on the fields: once registered it is offered for any root class,
  // even an unknown one, unless a field has already named it.
  if (streaming::findRegisteredClass("TMenuItem") != nullptr && seen.insert("TMenuItem").second) {
    out.emplace_back("TMenuItem");
  }
  return out;
}

}  // namespace proptext::lsp

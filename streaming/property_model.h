// The property model: per class, an immutable ordered table of published properties,
// defined properties, published methods and fields, which the component writer and reader walk.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>
#include "platform/component.h"
#include "platform/method.h"
#include "platform/persistent.h"
#include "streaming/proptext_names.h"

namespace pru::proptext {
class TreeBuilder;
}  // namespace pru::proptext

namespace streaming {

using platform::TComponent;
using platform::TPersistent;

// The identifiers of an integer type (colours, character sets, cursors).
class IdentMap {
 public:
  struct Entry {
    std::string_view name;
    std::int64_t value;
  };
  explicit IdentMap(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // The first entry with the value, as writing takes it.
  std::optional<std::string_view> nameOf(std::int64_t value) const;
  // Ignoring ASCII case, as reading compares.
  std::optional<std::int64_t> valueOf(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// The identifiers of an enumeration in member order; also the members of a set type.
class EnumType {
 public:
  explicit EnumType(std::vector<std::string_view> names) : names_(std::move(names)) {}

  int count() const { return static_cast<int>(names_.size()); }
  std::string_view name(int ordinal) const { return names_.at(static_cast<std::size_t>(ordinal)); }
  // Ignoring ASCII case.
  std::optional<int> ordinalOf(std::string_view name) const;

 private:
  std::vector<std::string_view> names_;
};

// False, True.
const EnumType& booleanType();

enum class PropertyKind { Integer, Enumeration, Set, String, Object, Reference, Event };

// A stored rule: whether the property is written for this object. Empty means always.
using StoredRule = std::function<bool(const TPersistent&)>;
StoredRule storedNever();

struct PropertyDescriptor {
  std::string_view name;
  PropertyKind kind = PropertyKind::Integer;
  // Integer: the range of the type, and the identifiers of the type when it has them.
  std::int64_t minValue = std::numeric_limits<std::int32_t>::min();
  std::int64_t maxValue = std::numeric_limits<std::int32_t>::max();
  const IdentMap* map = nullptr;
  // Enumeration: its members; set: the members of its element type.
  const EnumType* enumType = nullptr;
  // Integer: the value; enumeration: the ordinal; set: the bit mask (bit i is member i).
  std::optional<std::int64_t> defaultValue;
  StoredRule stored;

  // Integer, enumeration and set.
  std::function<std::int64_t(const TPersistent&)> getOrdinal;
  std::function<void(TPersistent&, std::int64_t)> setOrdinal;
  // String: single-byte text in the ANSI code page.
  std::function<std::string(const TPersistent&)> getString;
  std::function<void(TPersistent&, std::string)> setString;
  // Object: the owned object whose own properties are written under this name.
  std::function<TPersistent*(const TPersistent&)> getObject;
  // Component reference. The setter may refuse with an exception of its own.
  std::function<TComponent*(const TPersistent&)> getReference;
  std::function<void(TPersistent&, TComponent*)> setReference;
  // Event.
  std::function<platform::TNotifyEvent(const TPersistent&)> getEvent;
  std::function<void(TPersistent&, platform::TNotifyEvent)> setEvent;

  bool isStored(const TPersistent& object) const { return !stored || stored(object); }
};

// A value that an object writes and reads under a name of its own, after its published ones.
struct DefinedProperty {
  std::string_view name;
  // The value to write, or nothing when the object writes none.
  std::function<std::optional<Value>(const TPersistent&)> write;
  // Applies a value as the tree holds it; false when the value is of the wrong kind. Empty:
  // no reader.
  std::function<bool(TPersistent&, ValueRef)> read;
  // When set, the component writer has the value written by this instead of by write: as a
  // line of the path given straight into the tree, or not at all, so that a large value is
  // not built twice.
  std::function<void(const TPersistent&, TreeBuilder&, std::string_view path)> writeInto = {};
};

struct PublishedMethod {
  std::string_view name;
  platform::MethodCode code = nullptr;
};

struct PublishedField {
  std::string_view name;
  std::string_view className;
};

class ClassInfo {
 public:
  std::string_view name() const { return name_; }
  const ClassInfo* parent() const { return parent_; }
  const std::vector<PropertyDescriptor>& properties() const { return properties_; }
  const std::vector<DefinedProperty>& definedProperties() const { return defined_; }
  const std::vector<PublishedMethod>& methods() const { return methods_; }
  const std::vector<PublishedField>& fields() const { return fields_; }

  // Look-ups ignore ASCII case.
  const PropertyDescriptor* findProperty(std::string_view name) const;
  const DefinedProperty* findDefined(std::string_view name) const;
  const PublishedMethod* findMethod(std::string_view name) const;
  const PublishedMethod* findMethod(platform::MethodCode code) const;
  bool inheritsFrom(std::string_view className) const;

  // A new instance, for the component classes that a reading may create; else nullptr.
  std::unique_ptr<TComponent> create() const { return factory_ ? factory_() : nullptr; }

 private:
  friend class ClassBuilder;
  std::string_view name_;
  const ClassInfo* parent_ = nullptr;
  std::vector<PropertyDescriptor> properties_;
  std::vector<DefinedProperty> defined_;
  std::vector<PublishedMethod> methods_;
  std::vector<PublishedField> fields_;
  std::function<std::unique_ptr<TComponent>()> factory_;
};

// Builds a class's tables by inheritance: the parent's lists first, then this class's.
class ClassBuilder {
 public:
  ClassBuilder(std::string_view name, const ClassInfo* parent);

  // A new property goes last; one that the parent already publishes keeps its place and
  // takes the new descriptor (its default and stored rule).
  ClassBuilder& publish(PropertyDescriptor property);
  // A new defined property goes last; one of the same name is replaced in place.
  ClassBuilder& define(DefinedProperty property);
  ClassBuilder& undefine(std::string_view name);
  ClassBuilder& method(PublishedMethod method);
  ClassBuilder& field(PublishedField field);
  ClassBuilder& factory(std::function<std::unique_ptr<TComponent>()> factory);
  ClassInfo build();

 private:
  ClassInfo info_;
};

// The type information of every class with published properties, found by class name.
// Registering is idempotent by name (ignoring ASCII case): the first registration stays and
// is returned again. The registry keeps its own copy, whose address never changes; a parent
// pointer in a class table must point at a table that lives as long (a static, or the
// registry's copy of the parent).
const ClassInfo& registerClassInfo(const ClassInfo& info);
// Ignoring ASCII case; nullptr when no class of that name is registered.
const ClassInfo* findClassInfo(std::string_view className);
// The class of a live object; EClassNotFound "Class %s not found" when it has none.
const ClassInfo& classInfoOf(const TPersistent& object);

// The classes registered with the platform, which a reading may create besides the
// classes of the root's published fields. Registering also registers the type information.
const ClassInfo& registerClass(const ClassInfo& info);
const ClassInfo* findRegisteredClass(std::string_view className);

// Typed helpers, so that class tables read like declarations.
template <typename C>
const C& as(const TPersistent& object) {
  return static_cast<const C&>(object);
}
template <typename C>
C& as(TPersistent& object) {
  return static_cast<C&>(object);
}

// An integer, enumeration or set property read and written through a getter and a setter.
template <typename C, typename V>
PropertyDescriptor ordinalProperty(std::string_view name, PropertyKind kind, V (C::*getter)() const,
                                   void (C::*setter)(V)) {
  PropertyDescriptor d;
  d.name = name;
  d.kind = kind;
  d.getOrdinal = [getter](const TPersistent& o) {
    return static_cast<std::int64_t>((as<C>(o).*getter)());
  };
  d.setOrdinal = [setter](TPersistent& o, std::int64_t v) {
    (as<C>(o).*setter)(static_cast<V>(v));
  };
  return d;
}

template <typename C, typename V>
PropertyDescriptor integerProperty(std::string_view name, V (C::*getter)() const,
                                   void (C::*setter)(V), std::optional<std::int64_t> defaultValue,
                                   const IdentMap* map = nullptr, StoredRule stored = {}) {
  PropertyDescriptor d = ordinalProperty(name, PropertyKind::Integer, getter, setter);
  d.defaultValue = defaultValue;
  d.map = map;
  d.stored = std::move(stored);
  return d;
}

template <typename C, typename V>
PropertyDescriptor enumProperty(std::string_view name, const EnumType& type, V (C::*getter)() const,
                                void (C::*setter)(V), std::optional<std::int64_t> defaultValue,
                                StoredRule stored = {}) {
  PropertyDescriptor d = ordinalProperty(name, PropertyKind::Enumeration, getter, setter);
  d.enumType = &type;
  d.defaultValue = defaultValue;
  d.stored = std::move(stored);
  return d;
}

template <typename C>
PropertyDescriptor boolProperty(std::string_view name, bool (C::*getter)() const,
                                void (C::*setter)(bool), std::optional<bool> defaultValue,
                                StoredRule stored = {}) {
  std::optional<std::int64_t> def;
  if (defaultValue) def = *defaultValue ? 1 : 0;
  return enumProperty(name, booleanType(), getter, setter, def, std::move(stored));
}

template <typename C, typename V>
PropertyDescriptor setProperty(std::string_view name, const EnumType& members,
                               V (C::*getter)() const, void (C::*setter)(V),
                               std::optional<std::int64_t> defaultMask, StoredRule stored = {}) {
  PropertyDescriptor d = ordinalProperty(name, PropertyKind::Set, getter, setter);
  d.enumType = &members;
  d.defaultValue = defaultMask;
  d.stored = std::move(stored);
  return d;
}

template <typename C, typename R>
PropertyDescriptor stringProperty(std::string_view name, R (C::*getter)() const,
                                  void (C::*setter)(std::string), StoredRule stored = {}) {
  PropertyDescriptor d;
  d.name = name;
  d.kind = PropertyKind::String;
  d.getString = [getter](const TPersistent& o) { return std::string((as<C>(o).*getter)()); };
  d.setString = [setter](TPersistent& o, std::string v) { (as<C>(o).*setter)(std::move(v)); };
  d.stored = std::move(stored);
  return d;
}

// An owned object; the getter returns a reference to it.
template <typename C, typename O>
PropertyDescriptor objectProperty(std::string_view name, O& (C::*getter)() const,
                                  StoredRule stored = {}) {
  PropertyDescriptor d;
  d.name = name;
  d.kind = PropertyKind::Object;
  d.getObject = [getter](const TPersistent& o) -> TPersistent* { return &(as<C>(o).*getter)(); };
  d.stored = std::move(stored);
  return d;
}

template <typename C>
PropertyDescriptor eventProperty(std::string_view name, platform::TNotifyEvent (C::*getter)() const,
                                 void (C::*setter)(platform::TNotifyEvent),
                                 StoredRule stored = {}) {
  PropertyDescriptor d;
  d.name = name;
  d.kind = PropertyKind::Event;
  d.getEvent = [getter](const TPersistent& o) { return (as<C>(o).*getter)(); };
  d.setEvent = [setter](TPersistent& o, platform::TNotifyEvent e) { (as<C>(o).*setter)(e); };
  d.stored = std::move(stored);
  return d;
}

}  // namespace streaming

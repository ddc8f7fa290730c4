// Helpers for the standard class tables: ranges, component references, a registered parent.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/component.h"
#include "streaming/property_model.h"

namespace streaming::classes {

// The property with the range of its integer type.
inline PropertyDescriptor ranged(PropertyDescriptor property, std::int64_t minValue,
                                 std::int64_t maxValue) {
  property.minValue = minValue;
  property.maxValue = maxValue;
  return property;
}

// A component reference read through a getter and written through a setter that takes any
// component (the setter decides what it accepts).
template <typename C, typename R>
PropertyDescriptor referenceProperty(std::string_view name, R* (C::*getter)() const,
                                     void (C::*setter)(TComponent*), StoredRule stored = {}) {
  PropertyDescriptor d;
  d.name = name;
  d.kind = PropertyKind::Reference;
  d.getReference = [getter](const TPersistent& o) -> TComponent* { return (as<C>(o).*getter)(); };
  d.setReference = [setter](TPersistent& o, TComponent* value) { (as<C>(o).*setter)(value); };
  d.stored = std::move(stored);
  return d;
}

// The registered table of a class that an earlier step registered; the parent of the next.
const ClassInfo* registeredClass(std::string_view className);

// Registers the class's table and gives the registered copy.
const ClassInfo* registerBuilt(ClassBuilder& builder);

// A factory for a component class that a reading may create.
template <typename T>
std::unique_ptr<TComponent> createComponent() {
  return std::make_unique<T>();
}

}  // namespace streaming::classes

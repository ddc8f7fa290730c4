// The tables of TPersistent, TComponent and TMenuItem.
#include <optional>

#include "platform/component.h"
#include "streaming/classes/class_families.h"
#include "streaming/classes/menu_item.h"
#include "streaming/classes/property_helpers.h"

namespace streaming::classes {
namespace {

using platform::TComponent;

// The design position of a component that is not a control. TControl replaces the pair.
DefinedProperty designPosition(std::string_view name, int (TComponent::*getter)() const,
                               void (TComponent::*setter)(int)) {
  // Both lambdas capture their member pointer by value, so the property stays usable after this
  // call. The name is only a view, so its text must outlive the property; the callers pass
  // literals.
  return DefinedProperty{name,
                         [getter](const TPersistent& o) -> std::optional<Value> {
                           return Integer{(as<TComponent>(o).*getter)()};
                         },
                         [setter](TPersistent& o, ValueRef value) {
                           // A value of another kind is refused before the setter runs, leaving
                           // the component unchanged.
                           if (!value.is(NodeKind::Integer)) return false;
                           (as<TComponent>(o).*setter)(static_cast<int>(value.integer()));
                           return true;
                         }};
}

}  // namespace

// The order is fixed, since the ClassInfo of one registration is the parent given to the next
// builder. This must also run before registerControlClasses, which looks up TComponent by name and
// undefines the Left and Top defined here.
void registerComponentClasses() {
  // A null parent makes this the root of the class chain.
  ClassBuilder persistent("TPersistent", nullptr);
  const ClassInfo* persistentInfo = registerBuilt(persistent);

  ClassBuilder component("TComponent", persistentInfo);
  component
      // The header line carries the name.
      .publish(stringProperty("Name", &TComponent::Name, &TComponent::SetName, storedNever()))
      .publish(integerProperty("Tag", &TComponent::Tag, &TComponent::SetTag, 0))
      .define(designPosition("Left", &TComponent::DesignLeft, &TComponent::SetDesignLeft))
      .define(designPosition("Top", &TComponent::DesignTop, &TComponent::SetDesignTop));
  const ClassInfo* componentInfo = registerBuilt(component);

  ClassBuilder menuItem("TMenuItem", componentInfo);
  // TMenuItem alone gets a factory here; the two classes above serve as parents.
  menuItem.factory(createComponent<TMenuItem>);
  registerClass(menuItem.build());
}

}  // namespace streaming::classes

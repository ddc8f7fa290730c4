// The check of the names that a reading gives components.
#include "streaming/component_names.h"

#include "platform/component.h"
#include "platform/strings.h"
#include "streaming/message_text.h"
#include "streaming/messages.h"

namespace streaming {
namespace {

constexpr std::string_view kNameProperty = "Name";

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The component whose name the property is, or nullptr.
const platform::TComponent* namedComponent(const platform::TPersistent& object,
                                           const PropertyDescriptor& property) {
  if (!platform::sameText(property.name, kNameProperty)) return nullptr;
  // An object that is no component gives nullptr, so its Name may hold any text.
  return dynamic_cast<const platform::TComponent*>(&object);
}

}  // namespace

bool isComponentName(std::string_view name) {
  if (name.empty()) return true;
  // The loop below accepts digits anywhere, so "1a" must be refused here; "a1" passes.
  if (!isLetter(name.front())) return false;
  for (const char c : name) {
    if (!isLetter(c) && !isDigit(c)) return false;
  }
  return true;
}

std::optional<std::string> invalidComponentName(const platform::TPersistent& object,
                                                const PropertyDescriptor& property,
                                                std::string_view value) {
  if (isComponentName(value) || namedComponent(object, property) == nullptr) return std::nullopt;
  return fillMessage(kInvalidName, {value});
}

bool takesAnotherComponentsName(const platform::TPersistent& object,
                                const PropertyDescriptor& property, std::string_view value) {
  const platform::TComponent* component = namedComponent(object, property);
  // Without an owner there are no siblings to compare with.
  if (component == nullptr || component->Owner() == nullptr) return false;
  const platform::TComponent* bearer = component->Owner()->FindComponent(value);
  // Finding the component itself is no clash, so it may be given its present name again.
  return bearer != nullptr && bearer != component;
}

}  // namespace streaming

// The names that a reading may give a component: an identifier, or none at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/persistent.h"
#include "streaming/property_model.h"

namespace streaming {

// Whether the text may name a component: empty, or ASCII letters, digits and underscores
// that do not start with a digit. Any other name would be written in a header that no
// reading accepts.
bool isComponentName(std::string_view name);

// When setting the string property to `value` would give a component a name that cannot
// name it, the message of that failure, "'%s' is not a valid component name"; else nothing.
std::optional<std::string> invalidComponentName(const platform::TPersistent& object,
                                                const PropertyDescriptor& property,
                                                std::string_view value);

// Whether setting the string property to `value` would give a component the name that another
// component of its owner bears (ignoring ASCII case), which the owner refuses.
bool takesAnotherComponentsName(const platform::TPersistent& object,
                                const PropertyDescriptor& property, std::string_view value);

}  // namespace streaming

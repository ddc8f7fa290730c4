// Looking up and registering the standard class tables.
#include "streaming/classes/property_helpers.h"

#include <string>

#include "platform/exception.h"
#include "streaming/messages.h"

namespace streaming::classes {
const ClassInfo* registeredClass(std::string_view className) {
  if (const ClassInfo* info = findClassInfo(className)) return info;
  const std::size_t at = kClassNotFound.find("%s");
  std::string message(kClassNotFound.substr(0, at));
  message += className;
  // The + 2 steps over "%s", so TFoo gives "Class TFoo not found".
  message += kClassNotFound.substr(at + 2);
  throw platform::EClassNotFound(std::move(message));
}

const ClassInfo* registerBuilt(ClassBuilder& builder) {
  return &registerClassInfo(builder.build());
}

}  // namespace streaming::classes

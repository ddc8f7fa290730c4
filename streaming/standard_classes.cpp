// Registers the standard class tables once, parents before their descendants.
#include "streaming/standard_classes.h"

#include "streaming/classes/class_families.h"

namespace streaming {

void registerStandardClasses() {
  static const bool registered = [] {
    classes::registerComponentClasses();
    classes::registerNestedClasses();
    classes::registerControlClasses();
    classes::registerMemoClasses();
    classes::registerButtonClass();
    classes::registerFormClasses();
    classes::registerDialogClasses();
    return true;
  }();
  static_cast<void>(registered);
}

}  // namespace streaming

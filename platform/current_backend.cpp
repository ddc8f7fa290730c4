// currentBackend: the application object's backend, or a failure when there is none.
#include "platform/current_backend.h"

#include <string>

#include "platform/application.h"
#include "platform/exception.h"

namespace platform {

native::Backend& currentBackend() {
  TApplication* application = Application();
  if (application == nullptr) throw EInvalidOperation(std::string(kNoApplication));
  return application->backend();
}

}  // namespace platform

// currentBackend: the backend of the process's application object.
#pragma once

#include "platform/messages.h"
#include "platform/native.h"

namespace platform {

// The backend of Application(); EInvalidOperation kNoApplication when there is none.
native::Backend& currentBackend();

}  // namespace platform

// currentBackend: the backend of the process's application object.
#pragma once

#include <string_view>

#include "platform/native.h"

namespace platform {

inline constexpr std::string_view kNoApplication = "The application object does not exist";

// The backend of Application(); EInvalidOperation kNoApplication when there is none.
native::Backend& currentBackend();

}  // namespace platform

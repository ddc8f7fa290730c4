// deliverEvent: runs the handling of an event that a peer reports, as the message loop would.
#pragma once

#include <utility>

#include "platform/application.h"

namespace platform {

// A failure that leaves the handler is shown by the application's exception display, so
// that it never reaches the peer; without an application object the handler just runs.
template <typename F>
void deliverEvent(F&& handler) {
  if (TApplication* application = Application()) {
    application->deliver(std::forward<F>(handler));
  } else {
    handler();
  }
}

}  // namespace platform

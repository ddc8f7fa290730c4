// TNotifyEvent: an event handler, that is a method bound to the object it runs on.
#pragma once

#include "platform/persistent.h"

namespace platform {

// The method's code is a plain function taking the object it is bound to, so that a
// handler can be compared with a class's published methods by its code alone.
using MethodCode = void (*)(TPersistent& self, TPersistent* sender);

struct TNotifyEvent {
  TPersistent* data = nullptr;
  MethodCode code = nullptr;

  explicit operator bool() const { return code != nullptr; }
  void operator()(TPersistent* sender) const {
    if (code != nullptr) code(*data, sender);
  }
  bool operator==(const TNotifyEvent&) const = default;
};

// The code of a member function of Class taking the sender, as a MethodCode.
template <typename Class, void (Class::*Method)(TPersistent* sender)>
void methodThunk(TPersistent& self, TPersistent* sender) {
  (static_cast<Class&>(self).*Method)(sender);
}

}  // namespace platform

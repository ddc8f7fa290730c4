// PRU_EVENT_PROPERTY: declares an event property's getter, setter and handler in a class.
#pragma once

#include "platform/method.h"

// Declares Name() and SetName(TNotifyEvent) as public members and the handler as a private
// one; the declarations after it are public.
#define PRU_EVENT_PROPERTY(Name)                   \
  platform::TNotifyEvent Name() const {            \
    return Name##Handler_;                         \
  }                                                \
  void Set##Name(platform::TNotifyEvent handler) { \
    Name##Handler_ = handler;                      \
  }                                                \
                                                   \
 private:                                          \
  platform::TNotifyEvent Name##Handler_;           \
                                                   \
 public:

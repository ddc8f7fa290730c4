// TPersistent: the root of every object whose properties can be saved and read.
#pragma once

#include <string_view>

namespace platform {

class TPersistent {
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;
  virtual ~TPersistent() = default;

  // The name of the object's class, as type information gives it ("TMemo", "TPru").
  virtual std::string_view ClassName() const = 0;
};

}  // namespace platform

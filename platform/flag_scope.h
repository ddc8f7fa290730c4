// FlagScope: sets a flag for the lifetime of the scope and restores it on leaving, so that
// scopes on one flag nest.
#pragma once

namespace platform {

class FlagScope {
 public:
  explicit FlagScope(bool& flag) noexcept : flag_(flag), previous_(flag) { flag_ = true; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  ~FlagScope() { flag_ = previous_; }

 private:
  bool& flag_;
  bool previous_;
};

}  // namespace platform

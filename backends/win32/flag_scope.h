// FlagScope: sets a flag for the lifetime of the scope and restores it on leaving.
#pragma once

namespace backends::win32 {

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

}  // namespace backends::win32

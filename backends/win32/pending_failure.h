// PendingFailure: keeps a failure that arises inside a window procedure until the message
// loop can raise it, since no exception may pass through the system's own frames.
#pragma once

#include <exception>
#include <utility>

namespace backends::win32 {

class PendingFailure {
 public:
  // Runs the handling; a failure that leaves it is kept (only the first one, until raised).
  template <typename F>
  void run(F&& handling) noexcept {
    try {
      std::forward<F>(handling)();
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
    }
  }

  // Raises the kept failure, if there is one, and forgets it.
  void raise() {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  std::exception_ptr failure_;
};

}  // namespace backends::win32

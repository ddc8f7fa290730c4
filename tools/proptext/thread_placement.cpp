// Keeping a job pool's threads on cores of their own among those the process may use.
#include "tools/proptext/thread_placement.h"

#include <utility>

#ifdef __linux__
#include <sched.h>

#include <cstddef>
#endif

namespace proptext {

#ifdef __linux__

struct ThreadPlacement::Cores {
  cpu_set_t allowed;
};

ThreadPlacement::ThreadPlacement(unsigned threads)
    : threads_(threads), seen_(std::make_unique<Seen[]>(threads)) {
  auto cores = std::make_unique<Cores>();
  CPU_ZERO(&cores->allowed);
  if (sched_getaffinity(0, sizeof cores->allowed, &cores->allowed) != 0) return;
  if (static_cast<unsigned>(CPU_COUNT(&cores->allowed)) < threads) return;
  cores_ = std::move(cores);
}

ThreadPlacement::~ThreadPlacement() = default;

void ThreadPlacement::spread(unsigned index) {
  if (!cores_) return;
  const int core = sched_getcpu();
  if (core < 0) return;
  auto seenOnOther = [&](int c) {
    for (unsigned other = 0; other < threads_; ++other) {
      if (other != index && seen_[other].core.load(std::memory_order_relaxed) == c) return true;
    }
    return false;
  };
  int now = core;
  if (index > 0 && seenOnOther(core)) {
    // The next allowed core after this one where no thread of the pool was seen.
    const cpu_set_t& allowed = cores_->allowed;
    const auto start = static_cast<std::size_t>(core);
    for (std::size_t step = 1; step < CPU_SETSIZE; ++step) {
      const std::size_t target = (start + step) % CPU_SETSIZE;
      if (!CPU_ISSET(target, &allowed) || seenOnOther(static_cast<int>(target))) continue;
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(target, &one);
      // Pinned for a moment, which moves the thread there at once; then free again.
      if (sched_setaffinity(0, sizeof one, &one) == 0) {
        sched_setaffinity(0, sizeof allowed, &allowed);
        now = static_cast<int>(target);
      }
      break;
    }
  }
  seen_[index].core.store(now, std::memory_order_relaxed);
}

#else

struct ThreadPlacement::Cores {};

ThreadPlacement::ThreadPlacement(unsigned threads) : threads_(threads) {}
ThreadPlacement::~ThreadPlacement() = default;
void ThreadPlacement::spread(unsigned) {}

#endif

}  // namespace proptext

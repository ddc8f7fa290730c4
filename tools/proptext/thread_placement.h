// Keeping a job pool's threads on cores of their own among those the process may use.
#pragma once

#include <atomic>
#include <memory>

namespace proptext {

// The system places a new thread, and a thread that wakes, on the core of the thread that
// started or woke it, and may leave two threads sharing one core for longer than a run of
// small files takes while another core stands idle. Each thread of the pool tells now and
// then where it runs; one that finds itself on the core where another of them was last seen
// moves to a core where none of them is, and the system is free to move it again. Where
// threads cannot be placed, or there are fewer cores than threads, this does nothing.
class ThreadPlacement {
 public:
  explicit ThreadPlacement(unsigned threads);
  ~ThreadPlacement();
  ThreadPlacement(const ThreadPlacement&) = delete;
  ThreadPlacement& operator=(const ThreadPlacement&) = delete;

  // Called by thread `index` of the pool (0 for the first, which never moves).
  void spread(unsigned index);

 private:
  struct Cores;  // the cores the process may use
  // Where each thread was last seen, -1 before it is.
  struct alignas(64) Seen {
    std::atomic<int> core{-1};
  };
  std::unique_ptr<Cores> cores_;
  unsigned threads_;
  std::unique_ptr<Seen[]> seen_;
};

}  // namespace proptext

// Workers take the next file by counting on an atomic: no lock, and no thread woken to hand
// work out. The main thread is a worker too: while the result it prints next is not there,
// it takes a file itself, and it sleeps only when there is none to take. A worker waits while
// too many results stand unprinted, so memory stays bounded.
#include "tools/proptext/file_jobs.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <thread>

#include "platform/exception.h"
#include "tools/proptext/output.h"
#include "tools/proptext/thread_placement.h"

namespace proptext {
namespace {

constexpr int kFailure = 1;
constexpr int kRefused = 2;
// What the threads write for every file sits on cache lines apart, so that one thread's write
// does not take from the others a line that they only read or write for themselves.
constexpr std::size_t kCacheLine = 64;

// Prints one result; false once standard output cannot be written.
bool print(const FileResult& result) {
  try {
    if (!result.out.empty()) writeOutput(result.out);
  } catch (const platform::Exception& e) {
    writeError(e.message() + "\n");
    return false;
  }
  writeError(result.err);
  return true;
}

class Pool {
 public:
  Pool(const std::vector<std::string>& files, unsigned threads, const FileJob& job)
      : files_(files),
        job_(job),
        slots_(std::make_unique<Slot[]>(files.size())),
        window_(64 * std::size_t{threads}),
        placement_(threads) {
    // The main thread is the first of them.
    placement_.spread(0);
    for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this, i] { work(i); });
  }
  ~Pool() {
    stop_.store(true);
    taken_.fetch_add(window_ + files_.size());  // no worker waits for room any more
    taken_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // The result of file i, once it is there; the files before it must have been taken.
  FileResult take(std::size_t i, Worker& worker) {
    if (i % 16 == 0) placement_.spread(0);
    Slot& slot = slots_[i];
    while (!slot.ready.load()) {
      if (!workOnce(worker, /*wait=*/false)) {
        // Told before the slot is looked at again, as the worker tells the slot is ready
        // before it looks whether to wake this thread: one of the two sees the other.
        waitingFor_.store(i + 1);
        slot.ready.wait(false);
        waitingFor_.store(0);
        break;
      }
    }
    FileResult result = std::move(slot.result);
    slot.result = {};
    taken_.store(i + 1);
    if (roomWaiters_.load() > 0) taken_.notify_all();
    return result;
  }

 private:
  // Neighbouring files are mostly done on different threads.
  struct alignas(kCacheLine) Slot {
    std::atomic<bool> ready{false};
    FileResult result;
  };

  void work(unsigned index) {
    Worker worker;
    // Where it runs, looked at after 16 files and then ever more seldom: a thread that the
    // system keeps moving back is moved a few times, not for every file.
    std::size_t look = 0;
    for (std::size_t done = 0;; ++done) {
      if (done == look) {
        placement_.spread(index);
        look = look == 0 ? 16 : look * 2;
      }
      if (!workOnce(worker, /*wait=*/true)) break;
    }
  }

  // Takes the next file and runs its job; false when there is none left (or, unless wait,
  // none with room for its result).
  bool workOnce(Worker& worker, bool wait) {
    std::size_t i = next_.load();
    for (;;) {
      if (i >= files_.size() || stop_.load()) return false;
      // Room: at most window_ results wait to be printed.
      const std::size_t taken = taken_.load();
      if (i >= taken + window_) {
        if (!wait) return false;
        roomWaiters_.fetch_add(1);
        taken_.wait(taken);
        roomWaiters_.fetch_sub(1);
        i = next_.load();
        continue;
      }
      if (next_.compare_exchange_weak(i, i + 1)) break;
    }
    Slot& slot = slots_[i];
    slot.result = runOne(files_[i], worker);
    slot.ready.store(true);
    if (waitingFor_.load() == i + 1) slot.ready.notify_one();
    return true;
  }

  // A file that finds no descriptor free waits for another worker to let one go, and tries
  // again; when no other worker holds one, and none was let go meanwhile, its fault stands.
  FileResult runOne(const std::string& file, Worker& worker) {
    busy_.fetch_add(1);
    FileResult result;
    for (;;) {
      const std::size_t closed = closed_.load();
      result = job_(file, worker);
      if (!result.noDescriptor) break;
      // Whether others are busy, then whether a file was let go: a worker lets its file go
      // before it stops counting as busy, so this order misses none.
      const bool others = busy_.load() > 1;
      if (closed_.load() != closed) continue;
      if (!others) break;
      busy_.fetch_sub(1);
      closeWaiters_.fetch_add(1);
      closed_.wait(closed);
      closeWaiters_.fetch_sub(1);
      busy_.fetch_add(1);
    }
    // Counted as let go before this worker stops counting as busy, so that one that sees no
    // other busy worker sees the file let go too.
    closed_.fetch_add(1);
    busy_.fetch_sub(1);
    if (closeWaiters_.load() > 0) closed_.notify_all();
    return result;
  }

  const std::vector<std::string>& files_;
  const FileJob& job_;
  std::unique_ptr<Slot[]> slots_;
  const std::size_t window_;
  // Each waiter is counted before it looks at what it waits for, and each change is made
  // before its count of waiters is looked at, so that no change goes unnotified and none is
  // notified in vain.
  alignas(kCacheLine) std::atomic<std::size_t> next_{0};   // taken by every worker
  alignas(kCacheLine) std::atomic<std::size_t> taken_{0};  // written by the main thread
  std::atomic<std::size_t> waitingFor_{0};                 // the main thread's slot, from 1
  std::atomic<unsigned> roomWaiters_{0};
  alignas(kCacheLine) std::atomic<unsigned> busy_{0};  // written by every worker
  std::atomic<std::size_t> closed_{0};
  std::atomic<unsigned> closeWaiters_{0};
  alignas(kCacheLine) std::atomic<bool> stop_{false};
  ThreadPlacement placement_;
  std::vector<std::thread> workers_;
};

}  // namespace

int runFileJobs(const std::vector<std::string>& files, unsigned jobs, const FileJob& job) {
  if (jobs == 0) jobs = std::max(1U, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, files.size()));
  bool failed = false;
  bool refused = false;
  auto status = [&] { return refused ? kRefused : failed ? kFailure : 0; };
  if (jobs <= 1) {
    Worker worker;
    for (const std::string& file : files) {
      const FileResult result = job(file, worker);
      failed |= result.failed;
      refused |= result.refused;
      if (!print(result)) return kFailure;
    }
    return status();
  }
  Pool pool(files, jobs, job);
  Worker worker;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const FileResult result = pool.take(i, worker);
    failed |= result.failed;
    refused |= result.refused;
    if (!print(result)) return kFailure;
  }
  return status();
}

}  // namespace proptext

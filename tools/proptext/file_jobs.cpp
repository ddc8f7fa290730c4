// Workers take the files in turn; the main thread prints the results in order and lets each
// go. A worker waits while too many results stand unprinted, so memory stays bounded.
#include "tools/proptext/file_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/exception.h"
#include "tools/proptext/output.h"

namespace proptext {
namespace {

constexpr int kFailure = 1;
constexpr int kRefused = 2;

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
  Pool(const std::vector<std::string>& files, unsigned threads,
       const std::function<FileResult(const std::string&)>& job)
      : files_(files), job_(job), results_(files.size()), window_(2 * std::size_t{threads}) {
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
  }
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // The result of file i, once it is there; the files before it must have been taken.
  FileResult take(std::size_t i) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return results_[i].has_value(); });
    FileResult result = std::move(*results_[i]);
    results_[i].reset();
    taken_ = i + 1;
    changed_.notify_all();
    return result;
  }

 private:
  void work() {
    for (;;) {
      std::size_t i;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || next_ < taken_ + window_; });
        if (stop_ || next_ >= files_.size()) return;
        i = next_++;
      }
      FileResult result = job_(files_[i]);
      {
        std::lock_guard lock(mutex_);
        results_[i] = std::move(result);
      }
      changed_.notify_all();
    }
  }

  const std::vector<std::string>& files_;
  const std::function<FileResult(const std::string&)>& job_;
  std::vector<std::optional<FileResult>> results_;
  std::size_t window_;
  std::size_t next_ = 0;
  std::size_t taken_ = 0;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> workers_;
};

}  // namespace

int runFileJobs(const std::vector<std::string>& files, unsigned jobs,
                const std::function<FileResult(const std::string&)>& job) {
  if (jobs == 0) jobs = std::max(1U, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, files.size()));
  bool failed = false;
  bool refused = false;
  if (jobs <= 1) {
    for (const std::string& file : files) {
      const FileResult result = job(file);
      failed |= result.failed;
      refused |= result.refused;
      refused |= result.refused;
      if (!print(result)) return kFailure;
    }
    return refused ? kRefused : failed ? kFailure : 0;
  }
  Pool pool(files, jobs, job);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const FileResult result = pool.take(i);
    failed |= result.failed;
    refused |= result.refused;
    if (!print(result)) return kFailure;
  }
  return refused ? kRefused : failed ? kFailure : 0;
}

}  // namespace proptext

// What the tests of the POSIX saves look at: a file's status, a call's failure as an exit
// code of a child, and a save run in a child up to one of its steps.
#pragma once

#ifndef _WIN32

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/exception.h"
#include "platform/file_system.h"

namespace testing_support {

// The exit codes of a child whose call failed with the expected class and message, or did not.
constexpr int kFailedAsExpected = 0;
constexpr int kSucceeded = 1;
constexpr int kOtherFailure = 2;

template <typename ExpectedException>
int failureCode(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    return kSucceeded;
  } catch (const ExpectedException& e) {
    return e.message() == message ? kFailedAsExpected : kOtherFailure;
  } catch (const platform::Exception&) {
    return kOtherFailure;
  }
}

inline struct stat statusOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}

inline mode_t permissionBits(const std::string& path) {
  return statusOf(path).st_mode & 07777;
}

// A save of the file in a child process that stops at one of its steps until it is let go:
// meanwhile the test may look at the folder or save the same file itself.
class PausedSave {
 public:
  // The exit code of a save that failed.
  static constexpr int kFailed = 5;

  PausedSave(const std::string& name, platform::SaveStep pauseAt, const std::string& bytes,
             bool namedTemporary = false) {
    int toParent[2];
    int toChild[2];
    if (::pipe(toParent) != 0 || ::pipe(toChild) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(toParent[0]);
      ::close(toChild[1]);
      int code = 3;
      try {
        const auto pause = [&](platform::SaveStep step) {
          if (step != pauseAt) return;
          char byte = 'p';
          if (::write(toParent[1], &byte, 1) != 1 || ::read(toChild[0], &byte, 1) != 1) {
            ::_exit(4);
          }
        };
        platform::FileReplacement save(name, {pause, namedTemporary});
        save.write(bytes);
        save.commit();
        code = 0;
      } catch (...) {
        code = kFailed;
      }
      ::_exit(code);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    fromChild_ = toParent[0];
    toChild_ = toChild[1];
    char byte = 0;
    paused_ = child_ > 0 && ::read(fromChild_, &byte, 1) == 1;
  }
  PausedSave(const PausedSave&) = delete;
  PausedSave& operator=(const PausedSave&) = delete;
  ~PausedSave() {
    if (child_ > 0 && !finished_) finish();
    ::close(fromChild_);
    ::close(toChild_);
  }

  // Whether the child reached the step and waits there.
  bool paused() const { return paused_; }

  // Lets the save go on, and gives its exit code: 0 when it committed.
  int finish() {
    finished_ = true;
    char byte = 'g';
    if (::write(toChild_, &byte, 1) != 1) return -1;
    int status = 0;
    if (::waitpid(child_, &status, 0) != child_ || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

 private:
  pid_t child_ = -1;
  int fromChild_ = -1;
  int toChild_ = -1;
  bool paused_ = false;
  bool finished_ = false;
};

}  // namespace testing_support

#endif  // _WIN32

// Running part of a test in a child process, for what must not touch the test program itself
// (limits, user, umask, working folder, a call that might never return).
#pragma once

#ifndef _WIN32

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testing_support {

// The exit code of a child that cannot run the test as an unprivileged user.
constexpr int kCannotTest = 77;

// Runs the body in a child process and returns its exit code; -1 when the child did not exit
// by itself (a signal ended it).
inline int runInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    int code = 90;
    try {
      code = body();
    } catch (...) {
      code = 91;
    }
    ::_exit(code);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Leaves the privileged user, for whom permission bits do not hold and who could damage the
// system's devices; false when that cannot be done.
inline bool dropPrivileges() {
  if (::geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
         ::geteuid() != 0;
}

}  // namespace testing_support

#endif  // _WIN32

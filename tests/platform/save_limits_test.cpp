// Out of file descriptors, a save fails with its own message, which carries the cause, and
// leaves the file whole and nothing behind, at whichever of its steps the descriptors run out.
#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/child_process.h"

namespace {

using testing_support::readBytes;
using testing_support::runInChild;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

// Opens descriptors until none is left, then closes `spare` of them again.
std::vector<int> useAllDescriptorsBut(int spare) {
  std::vector<int> used;
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) used.push_back(fd);
  for (int i = 0; i < spare && !used.empty(); ++i) {
    ::close(used.back());
    used.pop_back();
  }
  return used;
}

TEST(SaveLimits, TooFewDescriptorsFailTheSaveWithItsMessageAndTheCause) {
  const testing_support::TempFolder folder;
  const std::string file = folder / "t.txt";
  const std::string absent = folder / "new.txt";
  writeBytes(file, "old");
  const int code = runInChild([&] {
    const rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 10;
    // UndefinedBehaviorSanitizer checks each class's objects once, through a pipe of its own,
    // which it could not make with no descriptor left: the failures are raised once first.
    for (const auto raise :
         {+[] { platform::raiseCannotCreate("x", platform::FileCause::TooManyOpenFiles); },
          +[] { platform::raiseCannotOpen("x", platform::FileCause::TooManyOpenFiles); }}) {
      try {
        raise();
      } catch (const platform::Exception& e) {
        if (e.message().empty() || platform::causeOf(e).empty()) return 17;
      }
    }
    int failures = 0;
    for (int spare = 0; spare <= 6; ++spare) {
      for (const std::string& name : {file, absent}) {
        std::vector<int> used = useAllDescriptorsBut(spare);
        std::string message;
        std::string cause;
        try {
          platform::replaceFile(name, "new " + std::to_string(spare));
        } catch (const platform::Exception& e) {
          message = e.message();
          cause = platform::causeOf(e);
        }
        for (const int fd : used) ::close(fd);
        if (!message.empty()) {
          ++failures;
          if (message != "Cannot create file " + name) return 11;
          if (cause != "Too many open files") return 12;
        }
        if (name == file) {
          const std::string content = readBytes(file);
          if (content != "old" && content.rfind("new ", 0) != 0) return 13;
        }
      }
      std::error_code ignored;
      std::filesystem::remove(absent, ignored);
    }
    // Reading fails likewise, with its own message.
    std::vector<int> used = useAllDescriptorsBut(0);
    try {
      platform::readWholeFile(file);
      return 14;
    } catch (const platform::EFOpenError& e) {
      if (e.message() != "Cannot open file " + file ||
          platform::causeOf(e) != "Too many open files") {
        return 15;
      }
    }
    for (const int fd : used) ::close(fd);
    return failures > 0 ? 0 : 16;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(folder.entries(), Names{"t.txt"});
}

}  // namespace

#endif  // _WIN32

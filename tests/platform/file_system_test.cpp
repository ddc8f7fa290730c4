// The POSIX file routines; tests/win32 tests the Windows ones.
#ifndef _WIN32

#include "platform/file_system.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exception.h"
#include "tests/platform/expect_failure.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using Names = std::vector<std::string>;
using platform::readWholeFile;
using platform::replaceFile;
using testing_support::expectFailure;
using testing_support::readBytes;
using testing_support::writeBytes;

// Runs the body in a child process, for what must not touch the test program itself
// (limits, user, umask, working folder), and returns its exit code.
int runInChild(const std::function<int()>& body) {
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

// The exit code of a child whose call failed with the expected class and message.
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

// The exit code of a child that cannot run the test as an unprivileged user.
constexpr int kCannotTest = 77;

// Leaves the privileged user, for whom permission bits do not hold and who could damage the
// system's devices; false when that cannot be done.
bool dropPrivileges() {
  if (::geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
         ::geteuid() != 0;
}

mode_t permissionBits(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

class FileSystem : public testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

TEST_F(FileSystem, ReadsTheWholeContentByteForByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string big(200000, 'x');
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"empty", ""}, {"every byte", all + "\r\n\0tail"s}, {"large", big + all}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(folder_ / "in", c.bytes);
    EXPECT_EQ(readWholeFile(folder_ / "in"), c.bytes);
  }
}

TEST_F(FileSystem, ReadingWhatCannotBeOpenedFails) {
  std::filesystem::create_directory(folder_ / "folder");
  for (const std::string& name :
       {folder_ / "missing", folder_ / "folder", folder_ / "missing.txt/x"}) {
    SCOPED_TRACE(name);
    expectFailure<platform::EFOpenError>([&] { readWholeFile(name); }, "EFOpenError",
                                         "Cannot open file " + name);
  }
}

TEST_F(FileSystem, AFileThatFailsWhileBeingReadFails) {
  // The process's own memory opens, but its first page is not mapped: reading it fails.
  if (::access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem";
  expectFailure<platform::EReadError>([] { readWholeFile("/proc/self/mem"); }, "EReadError",
                                      "Stream read error");
}

TEST_F(FileSystem, ReplacingCreatesOrReplacesTheWholeFileAndLeavesNothingElse) {
  const std::string file = folder_ / "out";
  replaceFile(file, "first\r\n\0\xF3\r\n"sv);
  EXPECT_EQ(readBytes(file), "first\r\n\0\xF3\r\n"s);
  replaceFile(file, "2\r\n");  // shorter: nothing of the old content stays behind
  EXPECT_EQ(readBytes(file), "2\r\n");
  replaceFile(file, "");
  EXPECT_EQ(readBytes(file), "");
  EXPECT_EQ(folder_.entries(), Names{"out"});
}

TEST_F(FileSystem, ANameIsUsedExactlyAsGiven) {
  // No extension added, and a name without a folder stands in the working folder.
  ASSERT_EQ(runInChild([&] {
              if (::chdir(folder_.path().c_str()) != 0) return 10;
              replaceFile("plain", "x\r\n");
              return readWholeFile("plain") == "x\r\n" ? 0 : 11;
            }),
            0);
  EXPECT_EQ(readBytes(folder_ / "plain"), "x\r\n");
  EXPECT_EQ(folder_.entries(), Names{"plain"});
}

TEST_F(FileSystem, ReplacingKeepsThePermissionBitsOfTheFile) {
  const std::string file = folder_ / "out";
  writeBytes(file, "old");
  ::chmod(file.c_str(), 0741);
  replaceFile(file, "new");
  EXPECT_EQ(permissionBits(file), 0741u);
  EXPECT_EQ(readBytes(file), "new");
}

TEST_F(FileSystem, ANewFileGetsThePermissionsThatTheUmaskAllows) {
  const std::string file = folder_ / "new";
  ASSERT_EQ(runInChild([&] {
              ::umask(027);
              replaceFile(file, "x");
              return 0;
            }),
            0);
  EXPECT_EQ(permissionBits(file), 0640u);
}

TEST_F(FileSystem, ASymbolicLinkIsFollowedAndStaysALink) {
  namespace fs = std::filesystem;
  fs::create_directory(folder_ / "real");
  writeBytes(folder_ / "real/target", "old");
  ::chmod((folder_ / "real/target").c_str(), 0604);
  fs::create_symlink("real/target", folder_ / "link");  // relative to the link's folder
  fs::create_symlink(folder_ / "link", folder_ / "chain");
  fs::create_symlink("real/absent", folder_ / "dangling");

  replaceFile(folder_ / "link", "via link");
  EXPECT_EQ(readBytes(folder_ / "real/target"), "via link");
  EXPECT_EQ(permissionBits(folder_ / "real/target"), 0604u);
  replaceFile(folder_ / "chain", "via chain");
  EXPECT_EQ(readBytes(folder_ / "real/target"), "via chain");
  replaceFile(folder_ / "dangling", "created");
  EXPECT_EQ(readBytes(folder_ / "real/absent"), "created");

  EXPECT_EQ(fs::read_symlink(folder_ / "link"), "real/target");
  EXPECT_EQ(fs::read_symlink(folder_ / "chain"), folder_ / "link");
  EXPECT_EQ(fs::read_symlink(folder_ / "dangling"), "real/absent");
  EXPECT_EQ(folder_.entries(), (Names{"chain", "dangling", "link", "real"}));
  EXPECT_EQ(folder_.entries("real"), (Names{"absent", "target"}));
}

TEST_F(FileSystem, WhatCannotBeCreatedFailsBeforeAnythingIsWritten) {
  namespace fs = std::filesystem;
  fs::create_directory(folder_ / "folder");
  writeBytes(folder_ / "file", "kept");
  fs::create_symlink("loop", folder_ / "loop");
  const Names before = folder_.entries();
  for (const std::string& name : {folder_ / "missing/out", folder_ / "folder", folder_ / "folder/",
                                  folder_ / "file/out", folder_ / "loop", std::string()}) {
    SCOPED_TRACE(name);
    expectFailure<platform::EFCreateError>([&] { replaceFile(name, "new"); }, "EFCreateError",
                                           "Cannot create file " + name);
  }
  EXPECT_EQ(folder_.entries(), before);
  EXPECT_EQ(folder_.entries("folder"), Names{});
  EXPECT_EQ(readBytes(folder_ / "file"), "kept");
}

TEST_F(FileSystem, AReadOnlyFileOrFolderRefusesTheSave) {
  // Run as an unprivileged user: permission bits do not stop a privileged one. The folder
  // itself is writable, so only the file's own bits may refuse it.
  const std::string readOnly = folder_ / "read-only";
  const std::string locked = folder_ / "locked";
  const std::string unreadable = folder_ / "unreadable";
  writeBytes(readOnly, "old");
  writeBytes(unreadable, "secret");
  std::filesystem::create_directory(locked);
  ::chmod(readOnly.c_str(), 0444);
  ::chmod(unreadable.c_str(), 0200);
  ::chmod(locked.c_str(), 0555);
  ::chmod(folder_.path().c_str(), 0777);
  const Names before = folder_.entries();

  const int code = runInChild([&] {
    if (!dropPrivileges() || readWholeFile(readOnly) != "old") return kCannotTest;
    if (failureCode<platform::EFCreateError>([&] { replaceFile(readOnly, "new"); },
                                             "Cannot create file " + readOnly) != 0) {
      return 10;
    }
    if (failureCode<platform::EFCreateError>([&] { replaceFile(locked + "/new", "new"); },
                                             "Cannot create file " + locked + "/new") != 0) {
      return 11;
    }
    if (failureCode<platform::EFOpenError>([&] { readWholeFile(unreadable); },
                                           "Cannot open file " + unreadable) != 0) {
      return 12;
    }
    return 0;
  });
  if (code == kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(readOnly), "old");
  EXPECT_EQ(permissionBits(readOnly), 0444u);
  EXPECT_EQ(folder_.entries(), before);
  EXPECT_EQ(folder_.entries("locked"), Names{});
}

TEST_F(FileSystem, AFailedWriteLeavesThePreviousFileAndNoTemporary) {
  // A file size limit makes the write fail part way, as a full disk would.
  const std::string existing = folder_ / "existing";
  const std::string fresh = folder_ / "fresh";
  writeBytes(existing, "old content\r\n");
  const std::string bytes(4096, 'x');
  const int code = runInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    if (failureCode<platform::EWriteError>([&] { replaceFile(existing, bytes); },
                                           "Stream write error") != 0) {
      return 11;
    }
    if (failureCode<platform::EWriteError>([&] { replaceFile(fresh, bytes); },
                                           "Stream write error") != 0) {
      return 12;
    }
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(existing), "old content\r\n");
  EXPECT_EQ(folder_.entries(), Names{"existing"});
}

TEST_F(FileSystem, ADeviceIsWrittenInPlace) {
  // Unprivileged, so that a save that wrongly put a file in a device's place could not.
  const int code = runInChild([] {
    if (!dropPrivileges()) return kCannotTest;
    if (failureCode<platform::EWriteError>([] { replaceFile("/dev/full", "end\r\n"); },
                                           "Stream write error") != 0) {
      return 10;
    }
    replaceFile("/dev/null", "end\r\n");
    return 0;
  });
  if (code == kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  for (const char* device : {"/dev/full", "/dev/null"}) {
    struct stat status {};
    ASSERT_EQ(::stat(device, &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << device;
  }
}

}  // namespace

#endif  // _WIN32

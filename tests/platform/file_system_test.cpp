// The POSIX file routines; tests/win32 tests the Windows ones.
#ifndef _WIN32

#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/exception.h"
#include "tests/platform/expect_failure.h"
#include "tests/platform/save_checks.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/child_process.h"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using Names = std::vector<std::string>;
using platform::readWholeFile;
using platform::replaceFile;
using testing_support::dropPrivileges;
using testing_support::expectFailure;
using testing_support::failureCode;
using testing_support::kCannotTest;
using testing_support::kFailedAsExpected;
using testing_support::permissionBits;
using testing_support::readBytes;
using testing_support::runInChild;
using testing_support::statusOf;
using testing_support::writeBytes;

// googletest builds a new fixture object for every test, so each test works in a folder_ of its
// own and may compare the complete list of its entries. Checks that change process-wide state
// (working folder, umask, user, limits, signals) run in a child instead, which reports by exit
// code: an EXPECT that failed there would be recorded in the child's memory only. Each step
// returns its own number, so the code tells which one failed.
class FileSystem : public testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

TEST_F(FileSystem, ReadsTheWholeContentByteForByte) {
  std::string all;
  // The counter is an int because a char could never reach 256. The string starts with a NUL, so
  // reading it as a C string would give nothing.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string big(200000, 'x');
  // The s suffix keeps the characters after the embedded NUL: that piece is 7 bytes long, which
  // makes the second case 263 bytes and the third 200256.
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
  // Opening a folder for reading succeeds on POSIX and only read fails, yet the error wanted here
  // is the one for opening, so the kind of file has to be noticed before any reading.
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
  // The open succeeds here, so the class must be EReadError and not the EFOpenError of the test
  // above.
  expectFailure<platform::EReadError>([] { readWholeFile("/proc/self/mem"); }, "EReadError",
                                      "Stream read error");
}

TEST_F(FileSystem, ReplacingCreatesOrReplacesTheWholeFileAndLeavesNothingElse) {
  const std::string file = folder_ / "out";
  // As a string_view literal this has all of its 11 bytes. A plain literal would end at the NUL
  // and the save would hold only 7.
  replaceFile(file, "first\r\n\0\xF3\r\n"sv);
  EXPECT_EQ(readBytes(file), "first\r\n\0\xF3\r\n"s);
  replaceFile(file, "2\r\n");  // shorter: nothing of the old content stays behind
  EXPECT_EQ(readBytes(file), "2\r\n");
  // Saving nothing must leave an empty file, not remove it; the entries below still list the name.
  replaceFile(file, "");
  EXPECT_EQ(readBytes(file), "");
  EXPECT_EQ(folder_.entries(), Names{"out"});
}

TEST_F(FileSystem, ANameIsUsedExactlyAsGiven) {
  // No extension added, and a name without a folder stands in the working folder.
  ASSERT_EQ(runInChild([&] {
              // The working folder belongs to the whole process, so it is changed in the child
              // only. Code 10 means that the change failed, 11 that the text read back was
              // different.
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
  // 0741 is a mode that a newly created file would not get, as those start without execute bits.
  // Finding it after the save shows that the bits were carried over from the old file.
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
  // 0666 less the bits of the umask 027 gives 0640: the group loses write, and others lose
  // everything.
  EXPECT_EQ(permissionBits(file), 0640u);
}

TEST_F(FileSystem, ASymbolicLinkIsFollowedAndStaysALink) {
  namespace fs = std::filesystem;
  fs::create_directory(folder_ / "real");
  writeBytes(folder_ / "real/target", "old");
  ::chmod((folder_ / "real/target").c_str(), 0604);
  fs::create_symlink("real/target", folder_ / "link");  // relative to the link's folder
  // Two hops: chain leads to link, and link to real/target. Stopping after the first would replace
  // link itself by a file.
  fs::create_symlink(folder_ / "link", folder_ / "chain");
  // The target does not exist yet, so the save has to create real/absent and leave the link that
  // names it alone.
  fs::create_symlink("real/absent", folder_ / "dangling");

  replaceFile(folder_ / "link", "via link");
  EXPECT_EQ(readBytes(folder_ / "real/target"), "via link");
  EXPECT_EQ(permissionBits(folder_ / "real/target"), 0604u);
  replaceFile(folder_ / "chain", "via chain");
  EXPECT_EQ(readBytes(folder_ / "real/target"), "via chain");
  replaceFile(folder_ / "dangling", "created");
  EXPECT_EQ(readBytes(folder_ / "real/absent"), "created");

  // read_symlink throws for a name that is no symbolic link, so these lines check both that each
  // link is still one and that it points where it did.
  EXPECT_EQ(fs::read_symlink(folder_ / "link"), "real/target");
  EXPECT_EQ(fs::read_symlink(folder_ / "chain"), folder_ / "link");
  EXPECT_EQ(fs::read_symlink(folder_ / "dangling"), "real/absent");
  // The extra parentheses keep the macro from taking the commas between the braces for separators
  // of its arguments.
  EXPECT_EQ(folder_.entries(), (Names{"chain", "dangling", "link", "real"}));
  EXPECT_EQ(folder_.entries("real"), (Names{"absent", "target"}));
}

TEST_F(FileSystem, WhatCannotBeCreatedFailsBeforeAnythingIsWritten) {
  namespace fs = std::filesystem;
  fs::create_directory(folder_ / "folder");
  writeBytes(folder_ / "file", "kept");
  // A link to itself never resolves: following it ends with an error of the system, which must
  // come out as a failure to create.
  fs::create_symlink("loop", folder_ / "loop");
  const Names before = folder_.entries();
  // In order: a missing parent, a folder, a folder with a trailing slash, a file used as a folder,
  // the endless link and the empty name. For the last one the message ends right after "Cannot
  // create file ".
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
  // With mode 0555 the folder can be listed and entered but takes no new names, so creating a file
  // in it must fail.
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
    // Reading the file first proves that the unprivileged user can reach the folder at all.
    // Without this, the refusals below could come from the path and would prove nothing about the
    // file's own bits.
    if (!dropPrivileges() || readWholeFile(readOnly) != "old") return kCannotTest;
    // Renaming a temporary over a file needs write permission on the folder only, and the folder
    // grants it. The save therefore has to look at the file's own permissions to refuse.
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
  // The skip is decided here because a GTEST_SKIP inside the child would not reach the test's
  // result.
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
    // This comes before the limit is set: by default, writing past the limit raises a signal that
    // ends the process. With the signal ignored, write returns an error that can be turned into an
    // exception.
    platform::ignoreFileSizeLimitSignal();
    // The save of 4096 bytes can get 16 of them into a file before it fails. Both the soft and the
    // hard limit are lowered, which is why this happens in a child.
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    if (failureCode<platform::EWriteError>([&] { replaceFile(existing, bytes); },
                                           "Stream write error") != 0) {
      return 11;
    }
    // This name did not exist before, so after the failure it must not exist either; the list of
    // entries at the end has only the other file.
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

// Where no temporary can take the file's place, the complete text goes into the file itself:
// its other names, its owner and its permissions stay, and nothing else is left in the folder.
TEST_F(FileSystem, AFileThatNoTemporaryCanReplaceIsWrittenInPlace) {
  // As an ordinary user: a folder of root's that takes no new file, and a sticky folder that
  // keeps root's file from being replaced; each holds a file that anybody may write.
  if (::geteuid() != 0) GTEST_SKIP() << "root's folders and files are made as root";
  namespace fs = std::filesystem;
  const std::string locked = folder_ / "locked";
  // In a sticky folder anybody may add files, but only the owner of a file, the owner of the
  // folder or root may rename over or remove one. A temporary could be made here, but it could not
  // take the file's place.
  const std::string sticky = folder_ / "sticky";
  fs::create_directory(locked);
  fs::create_directory(sticky);
  ::chmod(locked.c_str(), 0755);
  ::chmod(sticky.c_str(), 01777);
  ::chmod(folder_.path().c_str(), 0755);
  const std::string shared = locked + "/shared.txt";
  const std::string theirs = sticky + "/theirs.txt";
  const std::string kept = locked + "/kept.txt";
  for (const std::string& file : {shared, theirs, kept}) {
    writeBytes(file, "the old content, longer than the new\r\n");
    ::chmod(file.c_str(), file == kept ? 0644 : 0666);
  }
  // The inode tells the two ways of saving apart: a rename would put another inode under the name,
  // while writing in place keeps this one.
  const ino_t sharedInode = statusOf(shared).st_ino;
  const ino_t theirsInode = statusOf(theirs).st_ino;
  // The old text of shared.txt is kept, while it is written, in the user's state folder.
  const std::string state = folder_ / "state";
  // The folder is made by root, so without a change of owner an ordinary user could not put a
  // backup in it.
  fs::create_directory(state);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(state.c_str(), 65534, 65534), 0);
  }

  const int code = runInChild([&] {
    if (!dropPrivileges()) return kCannotTest;
    if (::setenv("XDG_STATE_HOME", state.c_str(), 1) != 0) return 13;
    // The old text has 38 bytes and the new one 5. Written in place, the file must also be cut to
    // the new length, or 33 old bytes would follow.
    replaceFile(shared, "new\r\n");
    // Written, read back and written again: the file is touched only at commit.
    platform::FileReplacement replacement(theirs);
    replacement.write("first version\r\n");
    if (replacement.read() != "first version\r\n") return 10;
    replacement.write("2\r\n");
    if (readWholeFile(theirs) != "the old content, longer than the new\r\n") return 11;
    replacement.commit();
    // A file that the user may not write is refused as before.
    if (failureCode<platform::EFCreateError>([&] { replaceFile(kept, "new"); },
                                             "Cannot create file " + kept) != 0) {
      return 12;
    }
    return 0;
  });
  if (code == kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(shared), "new\r\n");
  EXPECT_EQ(readBytes(theirs), "2\r\n");
  EXPECT_EQ(readBytes(kept), "the old content, longer than the new\r\n");
  for (const auto& [file, inode] :
       {std::pair{shared, sharedInode}, std::pair{theirs, theirsInode}}) {
    SCOPED_TRACE(file);
    const struct stat status = statusOf(file);
    EXPECT_EQ(status.st_ino, inode);
    EXPECT_EQ(status.st_uid, 0u);
    // The mask 07777 takes in the set-id and sticky bits as well, so none of those may have been
    // added.
    EXPECT_EQ(status.st_mode & 07777, 0666u);
  }
  EXPECT_EQ(folder_.entries("locked"), (Names{"kept.txt", "shared.txt"}));
  EXPECT_EQ(folder_.entries("sticky"), Names{"theirs.txt"});
  EXPECT_EQ(folder_.entries("state/pru"), Names{}) << "the backup is gone once the text is safe";
}

TEST_F(FileSystem, AFileOfSeveralNamesIsWrittenInPlaceAndKeepsThemAll) {
  const std::string file = folder_ / "file";
  const std::string other = folder_ / "other name";
  writeBytes(file, "the old content, longer than the new\r\n");
  // Both names now lead to one inode. A save that renamed a temporary over one of them would leave
  // the other with the old text.
  ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
  replaceFile(file, "new\r\n");
  EXPECT_EQ(readBytes(other), "new\r\n");
  EXPECT_EQ(statusOf(file).st_ino, statusOf(other).st_ino);
  EXPECT_EQ(statusOf(file).st_nlink, 2u);

  // Past the file size limit the file is not touched at all.
  const int code = runInChild([&] {
    platform::ignoreFileSizeLimitSignal();
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    // Writing in place has no old file to fall back on if it stops half way, so the size has to be
    // found too large before the first byte changes. The save goes through the second name, and
    // the content is checked through the first.
    return failureCode<platform::EWriteError>([&] { replaceFile(other, std::string(4096, 'x')); },
                                              "Stream write error");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(file), "new\r\n");
  EXPECT_EQ(folder_.entries(), (Names{"file", "other name"}));
}

TEST_F(FileSystem, ADeviceIsWrittenInPlace) {
  // Unprivileged, so that a save that wrongly put a file in a device's place could not.
  const int code = runInChild([] {
    if (!dropPrivileges()) return kCannotTest;
    // /dev/full can be opened for writing, but each write fails as if the disk had no space left.
    // The error must thus be the one for writing, not the one for creating.
    if (failureCode<platform::EWriteError>([] { replaceFile("/dev/full", "end\r\n"); },
                                           "Stream write error") != 0) {
      return 10;
    }
    replaceFile("/dev/null", "end\r\n");
    return 0;
  });
  if (code == kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  // Had a save put a regular file in a device's place, the name would still exist, but it would no
  // longer be a character device.
  for (const char* device : {"/dev/full", "/dev/null"}) {
    struct stat status {};
    ASSERT_EQ(::stat(device, &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << device;
  }
}

TEST_F(FileSystem, APipeOrSocketIsRefusedAtOnce) {
  const std::string pipe = folder_ / "pipe";
  const std::string socket = folder_ / "socket";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and the copy stops one byte before the end of the array, so the
  // path always ends with a NUL.
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listening, 1), 0);

  // In a child that an alarm ends: waiting for the pipe's other end would never return.
  const int code = runInChild([&] {
    ::alarm(20);
    // Opening a pipe normally waits until its other end is opened, and nobody does that here. If a
    // call did wait, the alarm would end the child and the code would not be 0.
    for (const std::string& name : {pipe, socket}) {
      if (failureCode<platform::EFOpenError>([&] { readWholeFile(name); },
                                             "Cannot open file " + name) != 0) {
        return 10;
      }
      if (failureCode<platform::EFCreateError>([&] { replaceFile(name, "end\r\n"); },
                                               "Cannot create file " + name) != 0) {
        return 11;
      }
    }
    return 0;
  });
  ::close(listening);
  EXPECT_EQ(code, 0);
  struct stat status {};
  ASSERT_EQ(::stat(pipe.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  // Closing a socket does not remove its name from the folder, so both names are still there, with
  // no temporary beside them.
  EXPECT_EQ(folder_.entries(), (Names{"pipe", "socket"}));
}

TEST_F(FileSystem, AFileOfUnknownSizeIsReadOnlySoFar) {
  // The device never comes to an end, so a reader without a bound would fill the memory. The
  // message names the bound at which reading gives up.
  expectFailure<platform::EReadError>([] { readWholeFile("/dev/zero"); }, "EReadError",
                                      "File /dev/zero does not end within 64 MiB");
  EXPECT_EQ(readWholeFile("/dev/null"), "");
  // The process tables give their files the size 0; they are read to their end all the same.
  if (::access("/proc/self/status", R_OK) == 0) {
    EXPECT_NE(readWholeFile("/proc/self/status").find("Name:"), std::string::npos);
  }
}

TEST_F(FileSystem, AFileThatNobodyMayWriteIsRefusedWhoeverSaves) {
  // Run by whoever runs the tests, the privileged user too.
  const std::string file = folder_ / "read-only";
  // Neither mode has a write bit for anyone. A privileged user could open such a file for writing
  // all the same, so the refusal has to come from looking at the mode, not from a failed open.
  for (const mode_t mode : {0444u, 0500u}) {
    SCOPED_TRACE(mode);
    writeBytes(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    expectFailure<platform::EFCreateError>([&] { replaceFile(file, "new"); }, "EFCreateError",
                                           "Cannot create file " + file);
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(permissionBits(file), mode);
    // Write permission is given back so that writeBytes can fill the file again in the next round,
    // also when the tests run as an ordinary user.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  }
  EXPECT_EQ(folder_.entries(), Names{"read-only"});
}

TEST_F(FileSystem, ASaveKilledPartWayLeavesThePreviousFileAndNothingElse) {
  // A file opened with O_TMPFILE has no name, and the system frees it once its last descriptor is
  // closed, even when the process is killed. The promise of this test rests on that, so it is
  // skipped where such files cannot be made.
  const int probe = ::open(folder_.path().c_str(), O_TMPFILE | O_RDWR, 0600);
  if (probe < 0) GTEST_SKIP() << "the folder's file system has no unnamed files";
  ::close(probe);
  const std::string existing = folder_ / "existing";
  const std::string fresh = folder_ / "fresh";
  writeBytes(existing, "old content\r\n");
  for (const std::string& name : {existing, fresh}) {
    SCOPED_TRACE(name);
    // The signal of a file size limit kills the saving process part way, as a kill would.
    const int code = runInChild([&] {
      // The signal would normally also dump core; a limit of 0 keeps the killed child from leaving
      // a core file behind.
      const rlimit noCore{0, 0};
      const rlimit limit{16, 16};
      ::signal(SIGXFSZ, SIG_DFL);
      if (::setrlimit(RLIMIT_CORE, &noCore) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return 10;
      }
      replaceFile(name, std::string(4096, 'x'));
      // Reached only if the save survives the limit. The -1 expected below stands for a child that
      // did not end with an exit code of its own.
      return 11;
    });
    EXPECT_EQ(code, -1);
  }
  EXPECT_EQ(readBytes(existing), "old content\r\n");
  EXPECT_EQ(folder_.entries(), Names{"existing"});
}

TEST_F(FileSystem, AReplacementLeavesTheFileAsItWasUntilItIsCommitted) {
  const std::string file = folder_ / "out";
  writeBytes(file, "old");
  {
    // This replacement goes out of scope without a commit, which must discard what was written and
    // leave neither a change nor a temporary.
    platform::FileReplacement abandoned(file);
    abandoned.write("first version\r\n");
    EXPECT_EQ(abandoned.read(), "first version\r\n");
    abandoned.write("2\r\n");  // shorter: nothing of the first version stays behind
    EXPECT_EQ(abandoned.read(), "2\r\n");
    EXPECT_EQ(readBytes(file), "old");
  }
  EXPECT_EQ(readBytes(file), "old");
  EXPECT_EQ(folder_.entries(), Names{"out"});

  platform::FileReplacement replacement(file);
  replacement.write("written");
  // A second write replaces the first instead of adding to it: the commit gives "new", not
  // "writtennew".
  replacement.write("new");
  replacement.commit();
  EXPECT_EQ(readBytes(file), "new");
  // The replacement still exists at this point, so the commit itself must have cleared away its
  // temporary, not the destructor.
  EXPECT_EQ(folder_.entries(), Names{"out"});
}

}  // namespace

#endif  // _WIN32

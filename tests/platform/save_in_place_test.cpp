// A save writes in place where a new file would not be the same file to its user, and keeps
// the old text in a backup meanwhile; a replacement keeps the file's extended attributes.
#ifndef _WIN32

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/file_system.h"
#include "tests/platform/save_checks.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/child_process.h"

namespace {

using platform::replaceFile;
using platform::SaveStep;
using testing_support::dropPrivileges;
using testing_support::failureCode;
using testing_support::kCannotTest;
using testing_support::permissionBits;
using testing_support::readBytes;
using testing_support::runInChild;
using testing_support::statusOf;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

constexpr uid_t kNobody = 65534;

// The names in the folder that are backups of the file.
Names backupsOf(const testing_support::TempFolder& folder, const std::string& base,
                const std::string& subfolder = "") {
  Names backups;
  for (const std::string& entry : folder.entries(subfolder)) {
    if (entry.starts_with(base + ".pru-backup.")) backups.push_back(entry);
  }
  return backups;
}

std::optional<std::string> attribute(const std::string& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(size));
  return value;
}

class SaveInPlace : public testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

TEST_F(SaveInPlace, AnOwnerThatTheSaverCannotGiveStaysAndTheOldTextIsKeptMeanwhile) {
  // Root's file that anybody may write, in a folder that anybody may write, saved by another
  // user: a replacement would be that user's file, so the save writes in place.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of root's";
  const std::string file = folder_ / "t.txt";
  writeBytes(file, "the old text");
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0777), 0);
  const ino_t inode = statusOf(file).st_ino;

  const int code = runInChild([&] {
    if (!dropPrivileges()) return kCannotTest;
    int seen = 20;
    platform::FileReplacement save(file, {[&](SaveStep step) {
                                     if (step != SaveStep::BackupKept) return;
                                     // Beside the file, the saver's alone, whole and on disk before
                                     // the file is touched.
                                     const Names backups = backupsOf(folder_, "t.txt");
                                     if (backups.size() != 1) return;
                                     const std::string backup = folder_ / backups.front();
                                     const struct stat status = statusOf(backup);
                                     seen = status.st_uid == kNobody &&
                                                    (status.st_mode & 07777) == 0600 &&
                                                    readBytes(backup) == "the old text" &&
                                                    readBytes(file) == "the old text"
                                                ? 0
                                                : 21;
                                   }});
    save.write("new");
    save.commit();
    return seen;
  });
  if (code == kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(file), "new");
  const struct stat status = statusOf(file);
  EXPECT_EQ(status.st_ino, inode);
  EXPECT_EQ(status.st_uid, 0u);
  EXPECT_EQ(status.st_mode & 07777, 0666u);
  EXPECT_EQ(folder_.entries(), Names{"t.txt"}) << "the backup goes once the new text is safe";
}

TEST_F(SaveInPlace, TheBackupStandsInTheStateFolderWhereTheFilesFolderTakesNone) {
  // As an ordinary user: a folder of root's that takes no new file, holding a file that anybody
  // may write. With no state folder at all, the save refuses rather than risk the old text.
  namespace fs = std::filesystem;
  const std::string locked = folder_ / "locked";
  const std::string state = folder_ / "state";
  fs::create_directory(locked);
  fs::create_directory(state);
  ::chmod(folder_.path().c_str(), 0755);
  ::chmod(locked.c_str(), 0755);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(state.c_str(), kNobody, kNobody), 0);
  }
  const std::string file = locked + "/shared.txt";
  writeBytes(file, "the old text");
  ::chmod(file.c_str(), 0666);

  const int code = runInChild([&] {
    if (!dropPrivileges()) return kCannotTest;
    if (::access(locked.c_str(), W_OK) == 0) return kCannotTest;
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("HOME");
    if (failureCode<platform::EFCreateError>([&] { replaceFile(file, "refused"); },
                                             "Cannot create file " + file) != 0) {
      return 10;
    }
    if (readBytes(file) != "the old text") return 11;
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    int seen = 12;
    platform::FileReplacement save(
        file, {[&](SaveStep step) {
          if (step != SaveStep::BackupKept) return;
          const Names backups = backupsOf(folder_, "shared.txt", "state/pru");
          if (backups.size() == 1 &&
              readBytes(state + "/pru/" + backups.front()) == "the old text" &&
              permissionBits(state + "/pru") == 0700) {
            seen = 0;
          }
        }});
    save.write("new");
    save.commit();
    return seen;
  });
  if (code == kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_EQ(folder_.entries("state/pru"), Names{});
  EXPECT_EQ(folder_.entries("locked"), Names{"shared.txt"});
}

// An ACL that lets user 65534 read the file: version 2, then (tag, permissions, id) for the
// owner, that user, the group, the mask and the others.
std::string aclForNobody() {
  const struct {
    std::uint16_t tag, permissions;
    std::uint32_t id;
  } entries[] = {{0x01, 6, 0xFFFFFFFF},
                 {0x02, 4, kNobody},
                 {0x04, 4, 0xFFFFFFFF},
                 {0x10, 4, 0xFFFFFFFF},
                 {0x20, 0, 0xFFFFFFFF}};
  std::string acl("\x02\x00\x00\x00", 4);
  for (const auto& e : entries) acl.append(reinterpret_cast<const char*>(&e), sizeof e);
  return acl;
}

TEST_F(SaveInPlace, AReplacementKeepsTheFilesExtendedAttributesAndACL) {
  const std::string file = folder_ / "t.txt";
  const std::string plain = folder_ / "plain.txt";
  writeBytes(file, "old");
  writeBytes(plain, "old");
  if (::setxattr(file.c_str(), "user.pru.note", "kept", 4, 0) != 0) {
    if (errno == ENOTSUP) GTEST_SKIP() << "the file system keeps no extended attributes";
    FAIL() << "setxattr: " << errno;
  }
  const std::string acl = aclForNobody();
  const bool withAcl =
      ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
  // The folder's default ACL, set after the files were made, would give a new file an ACL
  // that the file it replaces never had.
  if (withAcl) {
    ASSERT_EQ(
        ::setxattr(folder_.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0),
        0);
  }
  const std::optional<std::string> aclBefore = attribute(file, "system.posix_acl_access");
  const mode_t mode = permissionBits(file);
  const mode_t plainMode = permissionBits(plain);
  const ino_t inode = statusOf(file).st_ino;

  replaceFile(file, "new");
  replaceFile(plain, "new");
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_NE(statusOf(file).st_ino, inode) << "replaced, not written in place";
  EXPECT_EQ(attribute(file, "user.pru.note"), std::optional<std::string>("kept"));
  EXPECT_EQ(permissionBits(file), mode);
  EXPECT_EQ(permissionBits(plain), plainMode);
  if (withAcl) {
    EXPECT_EQ(attribute(file, "system.posix_acl_access"), aclBefore);
    EXPECT_EQ(attribute(plain, "system.posix_acl_access"), std::nullopt);
  }
  EXPECT_EQ(folder_.entries(), (Names{"plain.txt", "t.txt"}));
}

TEST_F(SaveInPlace, AnAttributeThatTheSaverCannotGiveKeepsTheFileInPlace) {
  // A security attribute that root put on an ordinary user's file: that user may read it but
  // not give it to a new file.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set a security attribute";
  const std::string file = folder_ / "t.txt";
  writeBytes(file, "old");
  ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0777), 0);
  if (::setxattr(file.c_str(), "security.pru", "root's", 6, 0) != 0) {
    GTEST_SKIP() << "the file system takes no such attribute (" << errno << ")";
  }
  const ino_t inode = statusOf(file).st_ino;
  const int code = runInChild([&] {
    if (!dropPrivileges()) return kCannotTest;
    replaceFile(file, "new");
    return 0;
  });
  if (code == kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_EQ(statusOf(file).st_ino, inode);
  EXPECT_EQ(attribute(file, "security.pru"), std::optional<std::string>("root's"));
  EXPECT_EQ(folder_.entries(), Names{"t.txt"});
}

TEST_F(SaveInPlace, ABackupLeftByAKilledSaveStaysThroughLaterSaves) {
  // The save is killed at the moment the file is about to be written: the file is whole, and
  // so is its backup, which the later saves in place and by replacement leave as it is.
  const std::string file = folder_ / "t.txt";
  writeBytes(file, "the old text");
  ASSERT_EQ(::link(file.c_str(), (folder_ / "t.link").c_str()), 0);
  const int code = runInChild([&] {
    platform::FileReplacement save(file, {[](SaveStep step) {
                                     if (step == SaveStep::Checked) ::raise(SIGKILL);
                                   }});
    save.write("never");
    save.commit();
    return 0;
  });
  EXPECT_EQ(code, -1);
  EXPECT_EQ(readBytes(file), "the old text");
  const Names left = backupsOf(folder_, "t.txt");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(readBytes(folder_ / left.front()), "the old text");

  replaceFile(file, "in place");
  ASSERT_EQ(::unlink((folder_ / "t.link").c_str()), 0);
  replaceFile(file, "replaced");
  EXPECT_EQ(readBytes(file), "replaced");
  EXPECT_EQ(backupsOf(folder_, "t.txt"), left);
  EXPECT_EQ(readBytes(folder_ / left.front()), "the old text");
}

// Under the sanitizers a save is many times slower and the kills say nothing more.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string memoText(const char* word) {
  std::string text;
  for (int line = 0; text.size() < 5'000'000; ++line) {
    text += std::string(word) + " line " + std::to_string(line) + " of the memo\r\n";
  }
  return text;
}

// A child that saves the text into the file; the time it took, to its end.
pid_t startSave(const std::string& file, const std::string& text) {
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      replaceFile(file, text);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  return child;
}

TEST_F(SaveInPlace, AKillAtAnyMomentLeavesTheFileWholeOrTheOldTextWholeInTheBackup) {
  if (kSanitized) GTEST_SKIP() << "not under the sanitizers";
  // PRU_SAVE_KILLS sets how many kills, spread evenly over one save's time.
  const char* wanted = std::getenv("PRU_SAVE_KILLS");
  const int kills = wanted != nullptr ? std::atoi(wanted) : 8;
  const std::string file = folder_ / "memo.txt";
  const std::string oldText = memoText("old");
  const std::string newText = memoText("new");
  writeBytes(file, oldText);
  // A second name keeps the file in place.
  ASSERT_EQ(::link(file.c_str(), (folder_ / "memo.link").c_str()), 0);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const pid_t timed = startSave(file, newText);
  int status = 0;
  ASSERT_EQ(::waitpid(timed, &status, 0), timed);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto saveTime = Clock::now() - start;
  ASSERT_EQ(readBytes(file), newText);

  int wholeOld = 0;
  int wholeNew = 0;
  int fromBackup = 0;
  for (int i = 0; i < kills; ++i) {
    SCOPED_TRACE(i);
    writeBytes(file, oldText);
    const auto delay = saveTime * (2 * i + 1) / (2 * kills);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(delay).count();
    const timespec pause{static_cast<time_t>(nanoseconds / 1'000'000'000),
                         static_cast<long>(nanoseconds % 1'000'000'000)};
    const pid_t save = startSave(file, newText);
    ::nanosleep(&pause, nullptr);
    ::kill(save, SIGKILL);
    ::waitpid(save, &status, 0);

    const std::string content = readBytes(file);
    bool backupWhole = false;
    for (const std::string& backup : backupsOf(folder_, "memo.txt")) {
      backupWhole = backupWhole || readBytes(folder_ / backup) == oldText;
      std::filesystem::remove(folder_ / backup);
    }
    if (content == oldText) {
      ++wholeOld;
    } else if (content == newText) {
      ++wholeNew;
    } else {
      EXPECT_TRUE(backupWhole) << "the file holds " << content.size() << " bytes of neither text";
      ++fromBackup;
    }
    EXPECT_EQ(folder_.entries(), (Names{"memo.link", "memo.txt"}));
  }
  std::cout << kills << " kills over a save of " << saveTime / std::chrono::milliseconds(1)
            << " ms: old " << wholeOld << ", new " << wholeNew << ", old kept in the backup "
            << fromBackup << "\n";
}

}  // namespace

#endif  // _WIN32

// A save removes the temporaries that killed saves of its own file left behind, and nothing
// else: not a living save's, in whatever process or namespace it runs, not another file's,
// not a backup, not a user's file that merely looks like one.
#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/temporary_names.h"
#include "tests/platform/save_checks.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/child_process.h"

namespace {

using platform::replaceFile;
using platform::SaveStep;
using testing_support::readBytes;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

// A lock like the one a save holds on its temporary, taken through another open file (and in
// another process, where the test forks): locks of open files know no process ids, so this is
// what a save in another PID namespace holds too.
class HeldLike {
 public:
  explicit HeldLike(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &whole) == 0;
  }
  HeldLike(const HeldLike&) = delete;
  HeldLike& operator=(const HeldLike&) = delete;
  ~HeldLike() { ::close(fd_); }
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

class SaveLeftovers : public testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

TEST_F(SaveLeftovers, OnlyUnlockedTemporariesOfTheFileAndOfTheSaverGo) {
  const Names kept = {
      ".other.pru-save.Ab3xYz",    // another file's
      ".out.pru-save.Ab3xY",       // not the form: five letters
      ".out.pru-save.Ab3xYz.bak",  // nor this
      ".out.123.Ab3xYz",           // the old form, with a process id
      ".out.2024.backup",          // a user's own
      "out.pru-backup.Ab3xYz",     // the backup of a killed save in place
      ".out.pru-save.Locked",      // a living save's
      "out",
  };
  const Names removed = {".out.pru-save.Ab3xYz", ".out.pru-save.q9w8e7"};
  for (const std::string& name : kept) writeBytes(folder_ / name, "x");
  for (const std::string& name : removed) writeBytes(folder_ / name, "the whole new text");
  std::filesystem::create_directory(folder_ / ".out.pru-save.Folder");
  writeBytes(folder_ / "target", "a user's file");
  std::filesystem::create_symlink("target", folder_ / ".out.pru-save.Linked");
  Names expected = kept;
  for (const char* name : {".out.pru-save.Folder", ".out.pru-save.Linked", "target"}) {
    expected.push_back(name);
  }
  // As root, a file of another user's in the form stays too.
  if (::geteuid() == 0) {
    writeBytes(folder_ / ".out.pru-save.Theirs", "x");
    ASSERT_EQ(::chown((folder_ / ".out.pru-save.Theirs").c_str(), 65534, 65534), 0);
    expected.push_back(".out.pru-save.Theirs");
  }
  std::sort(expected.begin(), expected.end());

  const HeldLike living(folder_ / ".out.pru-save.Locked");
  if (!living.held()) GTEST_SKIP() << "the file system keeps no locks";
  replaceFile(folder_ / "out", "new");
  EXPECT_EQ(folder_.entries(), expected);
  EXPECT_EQ(readBytes(folder_ / "out"), "new");
  EXPECT_EQ(readBytes(folder_ / "target"), "a user's file");
  EXPECT_EQ(readBytes(folder_ / "out.pru-backup.Ab3xYz"), "x");
}

TEST_F(SaveLeftovers, ALongNamesTemporariesAreTheirOwnByTheHashOfTheWholeName) {
  // Two names of 250 bytes with the same first 249: their temporaries are cut to the folder's
  // limit and differ only in the hash.
  const std::string ours = std::string(249, 'n') + "1";
  const std::string theirs = std::string(249, 'n') + "2";
  platform::TemporaryNames ofOurs(ours, platform::TemporaryNames::Kind::Temporary);
  platform::TemporaryNames ofTheirs(theirs, platform::TemporaryNames::Kind::Temporary);
  const std::string ourLeftover = ofOurs.next();
  const std::string theirLeftover = ofTheirs.next();
  ASSERT_EQ(ourLeftover.substr(0, 200), theirLeftover.substr(0, 200));
  writeBytes(folder_ / ourLeftover, "x");
  writeBytes(folder_ / theirLeftover, "x");
  replaceFile(folder_ / ours, "new");
  EXPECT_EQ(folder_.entries(), (Names{theirLeftover, ours}));
}

TEST_F(SaveLeftovers, ALivingSaveOfAnotherProcessKeepsItsTemporary) {
  // The other save stops where its temporary has a name: just before it renames it, or (with
  // a temporary named from the start) before anything is written. A save of the same file
  // meanwhile must leave that temporary. The other save then completes; or, when the file was
  // replaced before it checked the name, it fails and leaves nothing behind.
  const std::string file = folder_ / "t.txt";
  for (const auto& [at, named] :
       {std::pair{SaveStep::Checked, false}, std::pair{SaveStep::TemporaryReady, true}}) {
    SCOPED_TRACE(named);
    writeBytes(file, "old");
    testing_support::PausedSave other(file, at, "theirs", named);
    ASSERT_TRUE(other.paused());
    const Names whileOtherRuns = folder_.entries();
    ASSERT_EQ(whileOtherRuns.size(), 2u);  // t.txt and the other's temporary
    replaceFile(file, "ours");
    EXPECT_EQ(folder_.entries(), whileOtherRuns);
    EXPECT_EQ(readBytes(file), "ours");
    EXPECT_EQ(other.finish(), named ? testing_support::PausedSave::kFailed : 0);
    EXPECT_EQ(readBytes(file), named ? "ours" : "theirs");
    EXPECT_EQ(folder_.entries(), Names{"t.txt"});
  }
}

TEST_F(SaveLeftovers, ASaveInAnotherPidNamespaceKeepsALivingSavesTemporary) {
  // A save in a sandbox of its own process ids sees no process of the other save's id: only
  // the other save's lock tells it that the temporary is in use.
  const std::string file = folder_ / "t.txt";
  writeBytes(file, "old");
  testing_support::PausedSave host(file, SaveStep::Checked, "host's");
  ASSERT_TRUE(host.paused());
  const Names whileHostRuns = folder_.entries();
  const int code = testing_support::runInChild([&] {
    if (::unshare(CLONE_NEWPID) != 0) return testing_support::kCannotTest;
    // The first child in the new namespace is its process 1.
    return testing_support::runInChild([&] {
      if (::getpid() != 1) return 10;
      replaceFile(file, "sandbox's");
      return 0;
    });
  });
  if (code == testing_support::kCannotTest) {
    host.finish();
    GTEST_SKIP() << "the system makes no new PID namespace here";
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(folder_.entries(), whileHostRuns);
  EXPECT_EQ(readBytes(file), "sandbox's");
  EXPECT_EQ(host.finish(), 0);
  EXPECT_EQ(readBytes(file), "host's");
  EXPECT_EQ(folder_.entries(), Names{"t.txt"});
}

TEST_F(SaveLeftovers, ATemporaryIsRemovedOnceItsSaveHasEnded) {
  // The same leftover, first held by a process that then ends without a word.
  const std::string leftover = folder_ / ".t.txt.pru-save.Kil1ed";
  writeBytes(leftover, "the whole new text");
  writeBytes(folder_ / "t.txt", "old");
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const HeldLike held(leftover);
    char byte = held.held() ? 'y' : 'n';
    if (::write(ready[1], &byte, 1) != 1 || ::read(done[0], &byte, 1) != 1) ::_exit(1);
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  if (answer != 'y') {
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    GTEST_SKIP() << "the file system keeps no locks";
  }
  replaceFile(folder_ / "t.txt", "1");
  EXPECT_EQ(folder_.entries(), (Names{".t.txt.pru-save.Kil1ed", "t.txt"}));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  replaceFile(folder_ / "t.txt", "2");
  EXPECT_EQ(folder_.entries(), Names{"t.txt"});
  for (const int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace

#endif  // _WIN32

// A save whose name is swapped for a symbolic link at any of its steps never writes, replaces
// or changes the mode or owner of the file that the link names.
#ifndef _WIN32

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/file_system.h"
#include "tests/platform/save_checks.h"
#include "tests/platform/temp_folder.h"

namespace {

using platform::SaveStep;
using testing_support::permissionBits;
using testing_support::readBytes;
using testing_support::statusOf;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

// How the save goes: the file is replaced, written in place (it has a second name), or new.
enum class Way { Replaced, InPlace, New };

const char* nameOf(Way way) {
  return way == Way::Replaced ? "replaced" : way == Way::InPlace ? "in place" : "new";
}

const char* nameOf(SaveStep step) {
  switch (step) {
    case SaveStep::Resolved:
      return "Resolved";
    case SaveStep::FolderOpened:
      return "FolderOpened";
    case SaveStep::FileOpened:
      return "FileOpened";
    case SaveStep::TemporaryReady:
      return "TemporaryReady";
    case SaveStep::TemporaryNamed:
      return "TemporaryNamed";
    case SaveStep::BackupKept:
      return "BackupKept";
    case SaveStep::Checked:
      return "Checked";
  }
  return "?";
}

TEST(SaveLinkSwap, ALinkPutInTheNamesPlaceAtAnyStepNeverReachesItsTarget) {
  // As whoever runs the tests, root too: the victim is a file that the saver could write, so
  // only the save's own care keeps it whole. Whoever may rename the folder's entries moves the
  // file away and puts a link to the victim in its place, once, at the step.
  const SaveStep steps[] = {SaveStep::Resolved,       SaveStep::FolderOpened,
                            SaveStep::FileOpened,     SaveStep::TemporaryReady,
                            SaveStep::TemporaryNamed, SaveStep::BackupKept,
                            SaveStep::Checked};
  // Both with an unnamed temporary and with one named from the start, as on a file system
  // without unnamed files.
  for (const bool named : {false, true}) {
    for (const Way way : {Way::Replaced, Way::InPlace, Way::New}) {
      for (const SaveStep at : steps) {
        SCOPED_TRACE(std::string(nameOf(way)) + " at " + nameOf(at) +
                     (named ? ", named temporary" : ""));
        const testing_support::TempFolder folder;
        std::filesystem::create_directory(folder / "elsewhere");
        const std::string victim = folder / "elsewhere/victim";
        const std::string file = folder / "t.txt";
        const std::string moved = folder / "t.moved";
        writeBytes(victim, "secret");
        ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
        const ino_t victimInode = statusOf(victim).st_ino;
        Names entries = {"elsewhere", "t.txt"};
        if (way != Way::New) {
          writeBytes(file, "old");
          ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
          entries.push_back("t.moved");
        }
        if (way == Way::InPlace) {
          ASSERT_EQ(::link(file.c_str(), (folder / "t.other").c_str()), 0);
          entries.push_back("t.other");
        }
        std::sort(entries.begin(), entries.end());

        bool swapped = false;
        bool failed = false;
        try {
          const auto swap = [&](SaveStep step) {
            if (step != at || swapped) return;
            swapped = true;
            if (way != Way::New) {
              ASSERT_EQ(::rename(file.c_str(), moved.c_str()), 0);
            }
            ASSERT_EQ(::symlink("elsewhere/victim", file.c_str()), 0);
          };
          platform::FileReplacement save(file, {swap, named});
          save.write("new");
          save.commit();
        } catch (const platform::EFCreateError& e) {
          failed = true;
          EXPECT_EQ(e.message(), "Cannot create file " + file);
        }
        if (!swapped) continue;  // a step that this way has not

        EXPECT_EQ(readBytes(victim), "secret");
        EXPECT_EQ(permissionBits(victim), 0600u);
        EXPECT_EQ(statusOf(victim).st_ino, victimInode);
        EXPECT_EQ(statusOf(victim).st_uid, ::geteuid());
        EXPECT_EQ(folder.entries(), entries) << "nothing left behind, nothing else replaced";
        EXPECT_EQ(folder.entries("elsewhere"), Names{"victim"});
        // Only after the last check may the save still go on, and then onto the file it opened
        // (in place) or onto the link itself, never through it.
        const bool goesOn = at == SaveStep::Checked && way != Way::New;
        EXPECT_EQ(failed, !goesOn);
        if (way != Way::New) {
          EXPECT_EQ(readBytes(moved), goesOn && way == Way::InPlace ? "new" : "old");
        }
        EXPECT_EQ(std::filesystem::is_symlink(file), !(goesOn && way == Way::Replaced));
      }
    }
  }
}

}  // namespace

#endif  // _WIN32

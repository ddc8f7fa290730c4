// The backup that keeps a file's old text while a save writes the file in place.
#pragma once

#ifndef _WIN32

#include <sys/stat.h>

#include <string>

#include "platform/posix_files.h"

namespace platform {

// A file that this save made in a folder: removed again, if it still has its name, unless it
// is kept.
struct OwnEntry {
  OwnEntry() = default;
  OwnEntry(const OwnEntry&) = delete;
  OwnEntry& operator=(const OwnEntry&) = delete;
  ~OwnEntry() {
    if (!kept) remove();
  }
  void remove() noexcept {
    if (!path.empty()) removeIfStill(folder, path, status);
    path.clear();
  }

  int folder = -1;  // not owned
  std::string path;
  struct stat status {};
  bool kept = false;
};

// The old content of a file written in place, kept whole and synced in a new file of this
// user's alone (mode 0600), beside the file where its folder takes one, else in the user's
// state folder ($XDG_STATE_HOME/pru, or ~/.local/state/pru), under a name that no other save
// uses and no save removes. It is removed when the new content is safe, or when the file was
// never touched; it stays when the file could be left damaged, and of course when the save
// is killed.
class Backup {
 public:
  // Copies what the reader holds; `base` is the file's own name, `name` the saved name for
  // the messages. EFCreateError when no backup can be made, EReadError or EWriteError when
  // the copy fails.
  Backup(int beside, const std::string& base, int reader, const std::string& name);

  // Puts the old content back into the file from its start; true when that succeeded.
  bool restoreInto(int file) const;

  // Leaves the backup for the user.
  void keep() noexcept { entry_.kept = true; }
  void remove() noexcept { entry_.remove(); }

 private:
  void create(int folder, const std::string& base, const std::string& name);
  void copyFrom(int reader);

  FileDescriptor stateFolder_{-1};  // the state folder, when the backup stands there
  FileDescriptor file_{-1};
  OwnEntry entry_;  // destroyed first, while the folder is still open
  int error_ = 0;
};

}  // namespace platform

#endif  // _WIN32

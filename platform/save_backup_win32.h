// The backup that keeps a file's old text while a save writes the file in place, on Windows.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <string>

#include "platform/win32_files.h"

namespace platform {

// The old content of a file written in place, kept whole and flushed in a new file held with
// no sharing, beside the file where its folder takes one, else in the user's local application
// data folder (%LOCALAPPDATA%\pru), under a name that no other save uses and no save removes.
// It is removed when the new content is safe, or when the file was never touched; it stays
// when the file could be left damaged, and of course when the save is killed.
class Backup {
 public:
  // Copies what the file holds from its start; `target` is its path, `name` the saved name
  // for the messages. EFCreateError when no backup can be made, EReadError or EWriteError when
  // the copy fails.
  Backup(const std::string& target, HANDLE file, const std::string& name);
  Backup(const Backup&) = delete;
  Backup& operator=(const Backup&) = delete;
  ~Backup();

  // Puts the old content back into the file from its start; true when that succeeded.
  bool restoreInto(HANDLE file) const;
  // Leaves the backup for the user.
  void keep() noexcept { kept_ = true; }
  void remove() noexcept;

 private:
  bool create(const std::string& folder, const std::string& base);

  FileHandle file_{INVALID_HANDLE_VALUE};
  std::string path_;
  DWORD error_ = 0;
  bool kept_ = false;
};

}  // namespace platform

#endif  // _WIN32

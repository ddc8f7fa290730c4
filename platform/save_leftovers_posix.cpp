// The cleanup of a save's leftovers: its own temporaries that no living save holds.
#ifndef _WIN32

#include "platform/save_leftovers_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/posix_files.h"
#include "platform/temporary_names.h"

namespace platform {

void removeLeftovers(int folder, const std::string& base, std::size_t nameLimit) {
  const int listing = openAt(folder, ".", O_RDONLY | O_DIRECTORY);
  if (listing < 0) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listing), ::closedir);
  if (!entries) {
    ::close(listing);
    return;
  }
  const TemporaryNames names(base, TemporaryNames::Kind::Temporary, nameLimit);
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::string leftover = entry->d_name;
    if (!names.isOwn(leftover)) continue;
    struct stat named {};
    if (::fstatat(folder, leftover.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) {
      continue;
    }
    const FileDescriptor file(openAt(folder, leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    struct stat opened {};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !sameFile(opened, named)) continue;
    // The lock stays ours until the file is gone, so no save can take it meanwhile.
    if (lockWhole(file.get(), false) != Lock::Taken) continue;
    removeIfStill(folder, leftover, opened);
  }
}

}  // namespace platform

#endif  // _WIN32

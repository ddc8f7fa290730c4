// The temporary file of a save on POSIX systems: made in the saved file's folder, locked, and
// put in the file's place at the end.
#pragma once

#ifndef _WIN32

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "platform/posix_files.h"
#include "platform/temporary_names.h"

namespace platform {

// The new content of a file being replaced, in a file in the same folder, locked for as long
// as it lives. It has no name until it is about to take the file's place, where the file
// system allows that (so that a killed save leaves nothing behind); elsewhere it has a unique
// hidden name from the start, and is removed unless it has been renamed into place.
class TemporaryFile {
 public:
  // Creates the file in the folder; `forExisting` makes it readable by this user alone until
  // it takes the existing file's mode, else it has the mode that a new file gets there (0666
  // less the umask); `unnamed` lets it be unnamed where the file system allows. When the
  // folder does not take it, valid() is false and error() says why.
  TemporaryFile(int folder, const std::string& base, std::size_t nameLimit, bool forExisting,
                bool unnamed);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  bool valid() const noexcept { return fd_.valid(); }
  int error() const noexcept { return error_; }
  int fd() const noexcept { return fd_.get(); }

  // Gives the file the existing file's owner, group, extended attributes and mode, in that
  // order (a change of owner clears set-id bits and file capabilities); false when the
  // system does not let any of them be given exactly.
  bool takeIdentityOf(int original, const struct stat& previous);

  // Gives an unnamed file a hidden name beside the target, at the very end, so that it can be
  // renamed over the target; false when the system does not take it.
  bool name();

  // Whether the file's name still names it.
  bool stillNamed() const;

  // Moves the named file over the entry; afterwards it is no longer removed. When the system
  // refuses, false, with errno telling why.
  bool renameOver(const std::string& entry) noexcept;

  // Gives the file the entry's name where nothing has that name yet, and never replaces what
  // has; false, with errno telling why, when that cannot be done.
  bool linkAs(const std::string& entry);

  // The file's content, read again; `name` is the target's, for the messages.
  std::string content(const std::string& name) const;

 private:
  int folder_;  // not owned
  TemporaryNames names_;
  FileDescriptor fd_{-1};
  struct stat status_ {};
  std::string path_;  // the file's name, once it has one
  int error_ = 0;
};

}  // namespace platform

#endif  // _WIN32

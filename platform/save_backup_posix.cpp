// The backup of a file's old text: made, synced, put back, removed or kept.
#ifndef _WIN32

#include "platform/save_backup_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/temporary_names.h"

namespace platform {
namespace {

// The pieces in which an old text is copied.
constexpr std::size_t kCopyBuffer = std::size_t{1} << 16;

// Makes each missing folder of the absolute path, for this user alone.
void makeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
  ::mkdir(path.c_str(), 0700);
}

// The user's own folder for the backups that cannot stand beside their file:
// $XDG_STATE_HOME/pru, or ~/.local/state/pru; invalid when there is none that is the user's.
FileDescriptor openStateFolder() {
  std::string path;
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  if (state != nullptr && state[0] == '/') {
    path = state;
  } else if (home != nullptr && home[0] == '/') {
    path = std::string(home) + "/.local/state";
  } else {
    return FileDescriptor(-1);
  }
  path += "/pru";
  makeFolders(path);
  FileDescriptor folder(openAt(AT_FDCWD, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
  struct stat status {};
  if (!folder.valid() || ::fstat(folder.get(), &status) != 0 || status.st_uid != ::geteuid() ||
      (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return FileDescriptor(-1);
  }
  return folder;
}

}  // namespace

Backup::Backup(int beside, const std::string& base, int reader, const std::string& name) {
  create(beside, base, name);
  if (!file_.valid()) {
    // The first failure that was not the folder's refusal is the answer.
    if (!folderRefuses(error_)) cannotCreate(name, error_);
    stateFolder_ = openStateFolder();
    if (!stateFolder_.valid()) raiseCannotCreate(name);
    create(stateFolder_.get(), base, name);
    if (!file_.valid()) cannotCreate(name, error_);
  }
  copyFrom(reader);
  // The name too must survive a crash.
  ::fsync(entry_.folder);
}

bool Backup::restoreInto(int file) const {
  std::string buffer(kCopyBuffer, '\0');
  off_t offset = 0;
  for (;;) {
    const ssize_t count = ::pread(file_.get(), buffer.data(), buffer.size(), offset);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) break;
    if (!writeAllAt(file, std::string_view(buffer.data(), static_cast<std::size_t>(count)),
                    offset)) {
      return false;
    }
    offset += count;
  }
  return ::ftruncate(file, offset) == 0 && ::fsync(file) == 0;
}

void Backup::create(int folder, const std::string& base, const std::string& name) {
  TemporaryNames names(base, TemporaryNames::Kind::Backup, nameLimitOf(folder));
  for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
    std::string path = names.next();
    file_ =
        FileDescriptor(openAt(folder, path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
    if (file_.valid()) {
      entry_.folder = folder;
      entry_.path = std::move(path);
      if (::fstat(file_.get(), &entry_.status) != 0) cannotCreate(name, errno);
      return;
    }
    error_ = errno;
    if (errno != EEXIST) return;
  }
}

void Backup::copyFrom(int reader) {
  std::string buffer(kCopyBuffer, '\0');
  for (;;) {
    const ssize_t count = ::read(reader, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) raiseReadError();
    if (count == 0) break;
    writeAll(file_.get(), std::string_view(buffer.data(), static_cast<std::size_t>(count)));
  }
  if (::fsync(file_.get()) != 0) raiseWriteError();
}

}  // namespace platform

#endif  // _WIN32

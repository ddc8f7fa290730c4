// The temporary file of a save: made unnamed where the file system allows it, locked from the
// start, named only to be renamed into place.
#ifndef _WIN32

#include "platform/temporary_file_posix.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_attributes_posix.h"

namespace platform {
namespace {

// Where the process's open files have names of their own.
constexpr const char* kOwnDescriptors = "/proc/self/fd";

std::string ownName(int fd) {
  return std::string(kOwnDescriptors) + "/" + std::to_string(fd);
}

}  // namespace

TemporaryFile::TemporaryFile(int folder, const std::string& base, std::size_t nameLimit,
                             bool forExisting, bool unnamed)
    : folder_(folder), names_(base, TemporaryNames::Kind::Temporary, nameLimit) {
  const mode_t mode = forExisting ? 0600 : 0666;
#ifdef O_TMPFILE
  // The unnamed file is named at the end through its entry in /proc.
  if (unnamed && ::access(kOwnDescriptors, X_OK) == 0) {
    fd_ = FileDescriptor(openAt(folder, ".", O_TMPFILE | O_RDWR, mode));
    if (fd_.valid()) {
      if (lockWhole(fd_.get(), true) != Lock::Held && ::fstat(fd_.get(), &status_) == 0) return;
      fd_.close();
    }
  }
#endif
  for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
    std::string path = names_.next();
    FileDescriptor file(openAt(folder, path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
    if (!file.valid()) {
      error_ = errno;
      if (errno != EEXIST) return;
      continue;
    }
    // Another save's cleanup may have found the file before it was locked: then it is gone,
    // or about to be, and another name is tried.
    const Lock lock = lockWhole(file.get(), true);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
      error_ = errno;
      return;
    }
    if (lock == Lock::Held || status.st_nlink == 0) continue;
    fd_ = std::move(file);
    status_ = status;
    path_ = std::move(path);
    return;
  }
}

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) removeIfStill(folder_, path_, status_);
}

bool TemporaryFile::takeIdentityOf(int original, const struct stat& previous) {
  const int fd = fd_.get();
  if ((status_.st_uid != previous.st_uid || status_.st_gid != previous.st_gid) &&
      ::fchown(fd, previous.st_uid, previous.st_gid) != 0) {
    return false;
  }
  if (!copyAttributes(original, fd) || ::fchmod(fd, previous.st_mode & 07777) != 0) return false;
  struct stat now {};
  return ::fstat(fd, &now) == 0 && now.st_uid == previous.st_uid && now.st_gid == previous.st_gid &&
         (now.st_mode & 07777) == (previous.st_mode & 07777);
}

bool TemporaryFile::name() {
  if (!path_.empty()) return true;
  const std::string self = ownName(fd_.get());
  for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
    std::string path = names_.next();
    if (::linkat(AT_FDCWD, self.c_str(), folder_, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      path_ = std::move(path);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TemporaryFile::stillNamed() const {
  return namesFile(folder_, path_, status_);
}

bool TemporaryFile::renameOver(const std::string& entry) noexcept {
  if (::renameat(folder_, path_.c_str(), folder_, entry.c_str()) != 0) return false;
  path_.clear();
  return true;
}

bool TemporaryFile::linkAs(const std::string& entry) {
  if (path_.empty()) {
    return ::linkat(AT_FDCWD, ownName(fd_.get()).c_str(), folder_, entry.c_str(),
                    AT_SYMLINK_FOLLOW) == 0;
  }
  if (!stillNamed()) {
    errno = ENOENT;
    return false;
  }
#ifdef RENAME_NOREPLACE
  if (::renameat2(folder_, path_.c_str(), folder_, entry.c_str(), RENAME_NOREPLACE) == 0) {
    path_.clear();
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // Where the file system cannot rename without replacing: a second name, then the first
  // removed.
  if (::linkat(folder_, path_.c_str(), folder_, entry.c_str(), 0) != 0) return false;
  removeIfStill(folder_, path_, status_);
  path_.clear();
  return true;
}

std::string TemporaryFile::content(const std::string& name) const {
  struct stat status {};
  if (::fstat(fd_.get(), &status) != 0 || ::lseek(fd_.get(), 0, SEEK_SET) != 0) {
    raiseCannotOpen(name);
  }
  return readDescriptor(fd_.get(), static_cast<std::size_t>(status.st_size), name);
}

}  // namespace platform

#endif  // _WIN32

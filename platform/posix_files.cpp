// The POSIX file routines' common ground.
#ifndef _WIN32

#include "platform/posix_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/bounded_read.h"
#include "platform/temporary_names.h"

namespace platform {

FileCause causeOfError(int error) {
  // EMFILE is the process's own limit and ENFILE the whole system's; both give the same cause.
  return error == EMFILE || error == ENFILE ? FileCause::TooManyOpenFiles : FileCause::Unknown;
}

[[noreturn]] void cannotCreate(const std::string& name, int error) {
  raiseCannotCreate(name, causeOfError(error));
}

int openAt(int folder, const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::openat(folder, path, flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A return of 0 counts as failure too, since retrying it could loop forever.
    if (written <= 0) raiseWriteError();
    // A write may take only part: if 4 of 10 bytes go, the next turn writes the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool writeAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    // pwrite leaves the descriptor's own position alone, so the offset must advance along with the
    // bytes.
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

std::size_t nameLimitOf(int folder) {
  const long limit = ::fpathconf(folder, _PC_NAME_MAX);
  // fpathconf gives -1 both on an error and when there is no fixed limit; either way the usual
  // limit serves.
  return limit > 0 ? static_cast<std::size_t>(limit) : TemporaryNames::kUsualNameLimit;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  // Inode numbers are unique only within one device, so both fields must match.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool namesFile(int folder, const std::string& entry, const struct stat& file) {
  struct stat status {};
  // A symbolic link is looked at itself, so a link leading to the file does not count as the file.
  return ::fstatat(folder, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         sameFile(status, file);
}

void removeIfStill(int folder, const std::string& entry, const struct stat& file) {
  if (namesFile(folder, entry, file)) ::unlinkat(folder, entry.c_str(), 0);
}

bool folderRefuses(int error) {
  // Backup turns to the state folder only on these errors; any other, such as ENOSPC, makes it
  // raise.
  return error == EACCES || error == EPERM;
}

Lock lockWhole(int fd, bool exclusive) {
#ifdef F_OFD_SETLK
  // The zeroed start and length cover the file to its end, however far it grows; l_pid must be 0
  // for this kind of lock.
  struct flock whole {};
  whole.l_type = exclusive ? F_WRLCK : F_RDLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return Lock::Taken;
#else
  if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return Lock::Taken;
#endif
  // These errors mean that another open file holds a conflicting lock. Any other gives
  // Unsupported, on which removeLeftovers leaves the file alone.
  return errno == EAGAIN || errno == EACCES || errno == EWOULDBLOCK ? Lock::Held
                                                                    : Lock::Unsupported;
}

bool makeWaiting(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  // The flags are read first so that the others stay set; a failed read must not be passed on as
  // flags.
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

std::string readDescriptor(int fd, std::optional<std::size_t> knownSize, const std::string& name) {
  return readWholeContent(
      [fd](char* buffer, std::size_t room) {
        for (;;) {
          const ssize_t count = ::read(fd, buffer, room);
          if (count >= 0) return static_cast<std::size_t>(count);
          // A regular file read without waiting, on a system that honours the flag there too,
          // waits from now on.
          if (errno == EAGAIN && makeWaiting(fd)) continue;
          // EINTR goes round again; an EAGAIN whose flag could not be cleared raises here.
          if (errno != EINTR) raiseReadError();
        }
      },
      knownSize, name);
}

}  // namespace platform

#endif  // _WIN32

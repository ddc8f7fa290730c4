// The POSIX file routines' common ground: an owned descriptor, calls that retry when a signal
// interrupts them, the identity of a folder's entry, and the locks that tell a living save.
#pragma once

#ifndef _WIN32

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_errors.h"

namespace platform {

// Owns an open file descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~FileDescriptor() { close(); }

  bool valid() const noexcept { return fd_ >= 0; }
  int get() const noexcept { return fd_; }

  // Closes now and tells whether the system took it well: a file system may report a failed
  // write only here.
  bool close() noexcept {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The cause that a failure with the system's error carries.
FileCause causeOfError(int error);
// EFCreateError "Cannot create file %s" with the name and the cause of the error.
[[noreturn]] void cannotCreate(const std::string& name, int error);
// openat(2), with O_CLOEXEC and O_NOCTTY, again when a signal interrupts it.
int openAt(int folder, const char* path, int flags, mode_t mode = 0);
// Writes all the bytes where the descriptor stands; EWriteError when they do not all go.
void writeAll(int fd, std::string_view bytes);
// Writes the bytes at the offset; false when not all of them reach the file.
bool writeAllAt(int fd, std::string_view bytes, off_t offset);
// Clears O_NONBLOCK, so that the descriptor's reads wait; false when that fails.
bool makeWaiting(int fd);
// Reads the descriptor from where it stands to its end; `name` is for the messages.
std::string readDescriptor(int fd, std::optional<std::size_t> knownSize, const std::string& name);

// The longest name that the folder takes.
std::size_t nameLimitOf(int folder);
bool sameFile(const struct stat& a, const struct stat& b);
// Whether the entry of the folder is, right now, the file whose status that is.
bool namesFile(int folder, const std::string& entry, const struct stat& file);
// Removes the folder's entry if it still is that file.
void removeIfStill(int folder, const std::string& entry, const struct stat& file);
// Whether a failure to create or rename a file in a folder says that the folder takes no new
// file there from us (no write permission, or a sticky folder that keeps another's file).
bool folderRefuses(int error);

// A lock on a whole open file, held by the open file itself (not by the process), so that it
// tells a living save from a leftover whatever the processes' ids or namespaces.
enum class Lock { Taken, Held, Unsupported };
Lock lockWhole(int fd, bool exclusive);

}  // namespace platform

#endif  // _WIN32

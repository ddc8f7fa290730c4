// The file routines on POSIX systems: reading in one go, and replacing a file through a
// temporary file beside it, so that a failed or killed save never leaves a half-written file.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "platform/bounded_read.h"
#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "platform/temporary_names.h"

namespace platform {
namespace {

// Longer symbolic link chains than this are taken for a loop, as the system does.
constexpr int kMaxLinkHops = 40;
// Where the process's open files have names of their own.
constexpr const char* kOwnDescriptors = "/proc/self/fd";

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

int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) raiseWriteError();
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// "dir/" for "dir/name", "" for a name without a folder.
std::string folderPrefix(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string readLink(const std::string& path, const std::string& name) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) raiseCannotCreate(name);
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// The path that a chain of symbolic links finally names; it need not exist yet (a dangling
// link names the file to create). A path that is no link is its own answer.
std::string followLinks(const std::string& name) {
  std::string path = name;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target = readLink(path, name);
    if (target.empty()) raiseCannotCreate(name);
    path = target.front() == '/' ? std::move(target) : folderPrefix(path) + target;
  }
  raiseCannotCreate(name);
}

// Whether a file of this kind may be read or written at all: a pipe or socket would wait for
// a peer, a folder holds no content.
bool isStreamable(mode_t mode) {
  return !S_ISFIFO(mode) && !S_ISSOCK(mode) && !S_ISDIR(mode);
}

// Opens without waiting (a pipe would wait for its peer), refuses what cannot be streamed,
// and then makes the descriptor wait again, as a device is read or written. Invalid when the
// file cannot be opened or is refused.
FileDescriptor openStreamable(const std::string& path, int flags, struct stat& status) {
  FileDescriptor file(openRetrying(path, flags | O_NONBLOCK));
  if (!file.valid()) return file;
  const int current = ::fcntl(file.get(), F_GETFL);
  if (::fstat(file.get(), &status) != 0 || !isStreamable(status.st_mode) || current < 0 ||
      ::fcntl(file.get(), F_SETFL, current & ~O_NONBLOCK) != 0) {
    return FileDescriptor(-1);
  }
  return file;
}

// Whether the permission bits let nobody write the file: then it is not replaced, even by a
// user whom the system would let.
bool isReadOnly(const struct stat& status) {
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The new content of a file being replaced, in a file beside it that has no name until it
// takes the file's place, where the folder's file system allows that (so that a killed save
// leaves nothing behind); elsewhere under a unique hidden name, removed unless it has been
// renamed into place. New files get the permissions that a new file gets there (0666 less the
// umask).
class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, const std::string& name) {
    const std::string folder = folderPrefix(target);
    // The unnamed file is named at the end through its entry in /proc.
    if (::access(kOwnDescriptors, X_OK) == 0) {
      fd_ = FileDescriptor(openRetrying(folder.empty() ? "." : folder, O_TMPFILE | O_RDWR, 0666));
    }
    if (fd_.valid()) {
      folder_ = folder;
      return;
    }
    TemporaryNames names(folder, std::string_view(target).substr(folder.size()));
    for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
      std::string path = names.next();
      fd_ = FileDescriptor(openRetrying(path, O_RDWR | O_CREAT | O_EXCL, 0666));
      if (fd_.valid()) {
        path_ = std::move(path);
        return;
      }
      if (errno != EEXIST) break;
    }
    raiseCannotCreate(name);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  int fd() const noexcept { return fd_.get(); }
  bool close() noexcept { return fd_.close(); }

  // Gives the unnamed file a hidden name beside the target, at the very end, so that it can
  // be renamed over the target; false when the system does not take it.
  bool name(const std::string& target) {
    if (!path_.empty()) return true;
    TemporaryNames names(folder_, std::string_view(target).substr(folder_.size()));
    const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(fd_.get());
    for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
      std::string path = names.next();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        path_ = std::move(path);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  // Moves the named, closed file over the target; afterwards it is no longer removed.
  bool renameTo(const std::string& target) noexcept {
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  FileDescriptor fd_{-1};
  std::string folder_;  // of the target, while the file has no name
  std::string path_;    // the file's name, once it has one
};

// Asks the system to put the folder's entries on disk, so that the rename survives a crash.
// A folder that cannot be synced costs only that safety, so failures are ignored.
void syncFolder(const std::string& target) {
  const std::string prefix = folderPrefix(target);
  FileDescriptor folder(openRetrying(prefix.empty() ? "." : prefix, O_RDONLY | O_DIRECTORY));
  if (folder.valid()) ::fsync(folder.get());
}

// Reads the descriptor from where it stands to its end.
std::string readDescriptor(int fd, std::optional<std::size_t> knownSize, const std::string& name) {
  return readWholeContent(
      [fd](char* buffer, std::size_t room) {
        for (;;) {
          const ssize_t count = ::read(fd, buffer, room);
          if (count >= 0) return static_cast<std::size_t>(count);
          if (errno != EINTR) raiseReadError();
        }
      },
      knownSize, name);
}

}  // namespace

// Where the new content stands: the device itself, or a temporary file beside the target.
class FileReplacement::Staging {
 public:
  explicit Staging(const std::string& name) : name_(name) {
    if (name.empty() || name.back() == '/') raiseCannotCreate(name);
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0) {
      if (!isStreamable(status.st_mode) || isReadOnly(status)) raiseCannotCreate(name);
      // Opening for writing, as saving in place would, refuses a file that we may not write
      // although its folder is writable; and a file that became a pipe meanwhile.
      struct stat opened {};
      FileDescriptor file = openStreamable(name, O_WRONLY, opened);
      if (!file.valid() || !isStreamable(opened.st_mode)) raiseCannotCreate(name);
      if (!S_ISREG(opened.st_mode)) {
        // A device cannot be replaced: it is written as it is, as a stream.
        device_ = std::move(file);
        return;
      }
      target_ = followLinks(name);
      previous_ = opened;
    } else if (errno == ENOENT) {
      target_ = followLinks(name);
    } else {
      raiseCannotCreate(name);
    }
    temporary_.emplace(target_, name);
  }

  void write(std::string_view bytes) {
    if (!temporary_) {
      writeAll(device_.get(), bytes);
      return;
    }
    if (::ftruncate(temporary_->fd(), 0) != 0 || ::lseek(temporary_->fd(), 0, SEEK_SET) != 0) {
      raiseWriteError();
    }
    writeAll(temporary_->fd(), bytes);
  }

  void append(std::string_view bytes) {
    writeAll(temporary_ ? temporary_->fd() : device_.get(), bytes);
  }

  std::string read() const {
    if (!temporary_) return readWholeFile(name_);
    struct stat status {};
    if (::fstat(temporary_->fd(), &status) != 0 || ::lseek(temporary_->fd(), 0, SEEK_SET) != 0) {
      raiseCannotOpen(name_);
    }
    return readDescriptor(temporary_->fd(), static_cast<std::size_t>(status.st_size), name_);
  }

  void commit() {
    if (!temporary_) {
      if (!device_.close()) raiseWriteError();
      return;
    }
    const int fd = temporary_->fd();
    if (previous_) {
      // The replacement keeps the owner when we may give it (only a privileged user may),
      // and the permission bits, set after the owner because a change of owner clears set-id
      // bits.
      if (previous_->st_uid != ::geteuid() || previous_->st_gid != ::getegid()) {
        if (::fchown(fd, previous_->st_uid, previous_->st_gid) != 0) {
          // Not ours to give: the file then belongs to us, as a new file would.
        }
      }
      if (::fchmod(fd, previous_->st_mode & 07777) != 0) raiseCannotCreate(name_);
    }
    if (::fsync(fd) != 0) raiseWriteError();
    if (!temporary_->name(target_)) raiseCannotCreate(name_);
    if (!temporary_->close()) raiseWriteError();
    if (!temporary_->renameTo(target_)) raiseCannotCreate(name_);
    syncFolder(target_);
  }

 private:
  std::string name_;
  FileDescriptor device_{-1};
  std::string target_;
  std::optional<struct stat> previous_;
  std::optional<TemporaryFile> temporary_;
};

FileReplacement::FileReplacement(const std::string& name)
    : staging_(std::make_unique<Staging>(name)) {}
FileReplacement::~FileReplacement() = default;

void FileReplacement::write(std::string_view bytes) {
  staging_->write(bytes);
}

void FileReplacement::append(std::string_view bytes) {
  staging_->append(bytes);
}

std::string FileReplacement::read() const {
  return staging_->read();
}

void FileReplacement::commit() {
  staging_->commit();
}

std::string readWholeFile(const std::string& name) {
  struct stat status {};
  FileDescriptor file = openStreamable(name, O_RDONLY, status);
  if (!file.valid()) raiseCannotOpen(name);
  // A file of the system's process tables tells the size 0, whatever it holds.
  const bool sizeKnown = S_ISREG(status.st_mode) && status.st_size > 0;
  return readDescriptor(
      file.get(),
      sizeKnown ? std::optional(static_cast<std::size_t>(status.st_size)) : std::nullopt, name);
}

void replaceFile(const std::string& name, std::string_view bytes) {
  FileReplacement replacement(name);
  replacement.write(bytes);
  replacement.commit();
}

}  // namespace platform

#endif  // _WIN32

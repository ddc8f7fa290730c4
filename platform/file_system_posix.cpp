// The file routines on POSIX systems: reading in one go, and replacing a file through a
// temporary file beside it, so that a failed save never leaves a half-written file.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "platform/temporary_names.h"

namespace platform {
namespace {

// Longer symbolic link chains than this are taken for a loop, as the system does.
constexpr int kMaxLinkHops = 40;

// Owns an open file descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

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

struct CreatedFile {
  int fd;
  std::string path;
};

// Creates a new file under a unique hidden name in the folder of `target`, with the
// permissions that a new file gets there (0666 less the umask); EFCreateError with `name`
// when the folder does not take it.
CreatedFile createBeside(const std::string& target, const std::string& name) {
  const std::string folder = folderPrefix(target);
  TemporaryNames names(folder, std::string_view(target).substr(folder.size()));
  for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
    std::string path = names.next();
    const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) return CreatedFile{fd, std::move(path)};
    if (errno != EEXIST) break;
  }
  raiseCannotCreate(name);
}

// A new file beside the file it is to replace. It is removed again unless it has been
// renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, const std::string& name)
      : TemporaryFile(createBeside(target, name)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  int fd() const noexcept { return fd_.get(); }
  bool close() noexcept { return fd_.close(); }

  // Moves the closed file over the target; afterwards it is no longer removed.
  bool renameTo(const std::string& target) noexcept {
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  explicit TemporaryFile(CreatedFile created) noexcept
      : fd_(created.fd), path_(std::move(created.path)) {}

  FileDescriptor fd_;
  std::string path_;
};

// Asks the system to put the folder's entries on disk, so that the rename survives a crash.
// A folder that cannot be synced costs only that safety, so failures are ignored.
void syncFolder(const std::string& target) {
  const std::string prefix = folderPrefix(target);
  FileDescriptor folder(openRetrying(prefix.empty() ? "." : prefix, O_RDONLY | O_DIRECTORY));
  if (folder.valid()) ::fsync(folder.get());
}

// Writes the bytes to a temporary file and renames it over `target`. `previous` is the
// status of the file that it replaces, or null for a new file.
void replaceThroughTemporary(const std::string& name, const std::string& target,
                             const struct stat* previous, std::string_view bytes) {
  TemporaryFile temporary(target, name);
  writeAll(temporary.fd(), bytes);
  if (previous != nullptr) {
    // The replacement keeps the owner when we may give it (only a privileged user may), and
    // the permission bits, set after the owner because a change of owner clears set-id bits.
    if (previous->st_uid != ::geteuid() || previous->st_gid != ::getegid()) {
      if (::fchown(temporary.fd(), previous->st_uid, previous->st_gid) != 0) {
        // Not ours to give: the file then belongs to us, as a new file would.
      }
    }
    if (::fchmod(temporary.fd(), previous->st_mode & 07777) != 0) raiseCannotCreate(name);
  }
  if (::fsync(temporary.fd()) != 0 || !temporary.close()) raiseWriteError();
  if (!temporary.renameTo(target)) raiseCannotCreate(name);
  syncFolder(target);
}

// A device or pipe cannot be replaced: it is written as it is, as a stream.
void writeInPlace(const std::string& name, std::string_view bytes) {
  FileDescriptor file(openRetrying(name, O_WRONLY));
  if (!file.valid()) raiseCannotCreate(name);
  writeAll(file.get(), bytes);
  if (!file.close()) raiseWriteError();
}

}  // namespace

std::string readWholeFile(const std::string& name) {
  FileDescriptor file(openRetrying(name, O_RDONLY));
  if (!file.valid()) raiseCannotOpen(name);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || S_ISDIR(status.st_mode)) raiseCannotOpen(name);

  // A regular file is read in one go with room for one more byte, which shows the end
  // without a second pass; anything else grows as it comes.
  std::string content;
  const std::size_t expected =
      S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
  content.resize(expected + 1 < 4096 ? 4096 : expected + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(content.size() * 2);
    const ssize_t count = ::read(file.get(), content.data() + used, content.size() - used);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) raiseReadError();
    if (count == 0) break;
    used += static_cast<std::size_t>(count);
  }
  content.resize(used);
  return content;
}

void replaceFile(const std::string& name, std::string_view bytes) {
  if (name.empty() || name.back() == '/') raiseCannotCreate(name);
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) raiseCannotCreate(name);
    if (!S_ISREG(status.st_mode)) {
      writeInPlace(name, bytes);
      return;
    }
    const std::string target = followLinks(name);
    // Saving in place would open the existing file for writing; the replacement asks the
    // same of it, so that a read-only file stays refused although its folder is writable.
    if (!FileDescriptor(openRetrying(target, O_WRONLY)).valid()) raiseCannotCreate(name);
    replaceThroughTemporary(name, target, &status, bytes);
  } else if (errno == ENOENT) {
    replaceThroughTemporary(name, followLinks(name), nullptr, bytes);
  } else {
    raiseCannotCreate(name);
  }
}

}  // namespace platform

#endif  // _WIN32

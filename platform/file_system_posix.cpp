// The file routines on POSIX systems: reading in one go, and replacing a file through a
// temporary file beside it, so that a failed or killed save never leaves a half-written file;
// where no temporary can take the file's place, writing the complete text into it.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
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

// Whether a failure to create or rename a file in a folder says that the folder takes no new
// file there from us (no write permission, or a sticky folder that keeps another's file).
bool folderRefuses(int error) {
  return error == EACCES || error == EPERM;
}

// The names of the temporaries beside the target, carrying this process's id.
TemporaryNames namesBeside(const std::string& target) {
  const std::string folder = folderPrefix(target);
  return TemporaryNames(folder, std::string_view(target).substr(folder.size()),
                        static_cast<std::uint32_t>(::getpid()));
}

// Whether a process of that id runs, as far as this process can tell: one of another user
// runs too, though it may not be signalled.
bool processRuns(std::uint32_t process) {
  // Never 0 or a negative id, which would name process groups.
  if (process == 0 || process > static_cast<std::uint32_t>(std::numeric_limits<pid_t>::max())) {
    return true;
  }
  return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

// Removes the temporaries of the target that saves left behind when their process ended
// before renaming them (killed, or the machine stopped), and nothing else: a running save's
// temporary stays, whoever runs it, and so does any other file. Failures are ignored: a
// leftover costs only its room.
void removeLeftovers(const std::string& target) {
  const std::string folder = folderPrefix(target);
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(
      ::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!entries) return;
  const TemporaryNames names = namesBeside(target);
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::optional<std::uint32_t> process = names.processOf(entry->d_name);
    if (!process || processRuns(*process)) continue;
    const std::string path = folder + entry->d_name;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(path.c_str());
  }
}

// The new content of a file being replaced, in a file beside it that has no name until it
// takes the file's place, where the folder's file system allows that (so that a killed save
// leaves nothing behind); elsewhere under a unique hidden name, removed unless it has been
// renamed into place. New files get the permissions that a new file gets there (0666 less the
// umask).
class TemporaryFile {
 public:
  // Creates the file; when the folder does not take it, valid() is false and error() says why.
  explicit TemporaryFile(const std::string& target) {
    const std::string folder = folderPrefix(target);
    // The unnamed file is named at the end through its entry in /proc.
    if (::access(kOwnDescriptors, X_OK) == 0) {
      fd_ = FileDescriptor(openRetrying(folder.empty() ? "." : folder, O_TMPFILE | O_RDWR, 0666));
    }
    if (fd_.valid()) return;
    TemporaryNames names = namesBeside(target);
    for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
      std::string path = names.next();
      fd_ = FileDescriptor(openRetrying(path, O_RDWR | O_CREAT | O_EXCL, 0666));
      if (fd_.valid()) {
        path_ = std::move(path);
        return;
      }
      error_ = errno;
      if (errno != EEXIST) return;
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  bool valid() const noexcept { return fd_.valid(); }
  int error() const noexcept { return error_; }
  int fd() const noexcept { return fd_.get(); }
  bool close() noexcept { return fd_.close(); }

  // Gives the unnamed file a hidden name beside the target, at the very end, so that it can
  // be renamed over the target; false when the system does not take it.
  bool name(const std::string& target) {
    if (!path_.empty()) return true;
    TemporaryNames names = namesBeside(target);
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

  // Moves the named, closed file over the target; afterwards it is no longer removed. When
  // the system refuses, false, with errno telling why.
  bool renameTo(const std::string& target) noexcept {
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

  // The named, closed file's content, read again; `name` is the target's, for the messages.
  std::string content(const std::string& name) const;

 private:
  FileDescriptor fd_{-1};
  std::string path_;  // the file's name, once it has one
  int error_ = 0;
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

std::string TemporaryFile::content(const std::string& name) const {
  const FileDescriptor file(openRetrying(path_, O_RDONLY));
  struct stat status {};
  if (!file.valid() || ::fstat(file.get(), &status) != 0) raiseCannotOpen(name);
  return readDescriptor(file.get(), static_cast<std::size_t>(status.st_size), name);
}

// Whether the process's file size limit lets a file hold that many bytes.
bool withinFileSizeLimit(std::size_t size) {
  rlimit limit{};
  return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         size <= limit.rlim_cur;
}

// Makes the open file hold exactly the bytes, as an editor saves in place: emptied, written
// from its start and synced. A content that the file size limit would cut short is refused
// before the file is touched; any other failure leaves what was written before it.
void writeInPlace(int fd, std::string_view bytes) {
  if (!withinFileSizeLimit(bytes.size())) raiseWriteError();
  if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) raiseWriteError();
  writeAll(fd, bytes);
  if (::fsync(fd) != 0) raiseWriteError();
}

}  // namespace

void ignoreFileSizeLimitSignal() {
  ::signal(SIGXFSZ, SIG_IGN);
}

// Where the new content stands until commit: written to the device itself; in a temporary
// file beside the target, which then takes its place; or, where no temporary can take the
// target's place, in memory, written into the target itself at commit.
class FileReplacement::Staging {
 public:
  explicit Staging(const std::string& name) : name_(name) {
    if (name.empty() || name.back() == '/') raiseCannotCreate(name);
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0) {
      if (!isStreamable(status.st_mode) || isReadOnly(status)) raiseCannotCreate(name);
      // Opening for writing, as saving in place does, refuses a file that we may not write
      // although its folder is writable; and a file that became a pipe meanwhile.
      struct stat opened {};
      file_ = openStreamable(name, O_WRONLY, opened);
      if (!file_.valid() || !isStreamable(opened.st_mode)) raiseCannotCreate(name);
      if (!S_ISREG(opened.st_mode)) {
        // A device cannot be replaced: it is written as it is, as a stream.
        way_ = Way::Device;
        return;
      }
      target_ = followLinks(name);
      previous_ = opened;
      // A new file in its place would leave the file's other names with the old content.
      if (opened.st_nlink > 1) {
        way_ = Way::InPlace;
        return;
      }
    } else if (errno == ENOENT) {
      target_ = followLinks(name);
    } else {
      raiseCannotCreate(name);
    }
    temporary_.emplace(target_);
    if (temporary_->valid()) return;
    const int error = temporary_->error();
    temporary_.reset();
    // A folder that takes no new file from us: an existing file is written in place.
    if (!file_.valid() || !folderRefuses(error)) raiseCannotCreate(name);
    way_ = Way::InPlace;
  }

  void write(std::string_view bytes) {
    switch (way_) {
      case Way::Device:
        return writeAll(file_.get(), bytes);
      case Way::InPlace:
        content_.assign(bytes);
        return;
      case Way::Beside:
        break;
    }
    if (::ftruncate(temporary_->fd(), 0) != 0 || ::lseek(temporary_->fd(), 0, SEEK_SET) != 0) {
      raiseWriteError();
    }
    writeAll(temporary_->fd(), bytes);
  }

  void append(std::string_view bytes) {
    switch (way_) {
      case Way::Device:
        return writeAll(file_.get(), bytes);
      case Way::InPlace:
        content_.append(bytes);
        return;
      case Way::Beside:
        break;
    }
    writeAll(temporary_->fd(), bytes);
  }

  std::string read() const {
    switch (way_) {
      case Way::Device:
        return readWholeFile(name_);
      case Way::InPlace:
        return content_;
      case Way::Beside:
        break;
    }
    struct stat status {};
    if (::fstat(temporary_->fd(), &status) != 0 || ::lseek(temporary_->fd(), 0, SEEK_SET) != 0) {
      raiseCannotOpen(name_);
    }
    return readDescriptor(temporary_->fd(), static_cast<std::size_t>(status.st_size), name_);
  }

  void commit() {
    switch (way_) {
      case Way::Device:
        if (!file_.close()) raiseWriteError();
        return;
      case Way::InPlace:
        finishInPlace(content_);
        break;
      case Way::Beside:
        commitBeside();
        break;
    }
    removeLeftovers(target_);
  }

 private:
  enum class Way { Beside, InPlace, Device };

  void commitBeside() {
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
    if (!temporary_->renameTo(target_)) {
      // A sticky folder keeps another user's file from being replaced, but not from being
      // written: the complete text goes into it in place.
      if (!file_.valid() || !folderRefuses(errno)) raiseCannotCreate(name_);
      finishInPlace(temporary_->content(name_));
      return;
    }
    syncFolder(target_);
  }

  void finishInPlace(std::string_view bytes) {
    writeInPlace(file_.get(), bytes);
    if (!file_.close()) raiseWriteError();
  }

  std::string name_;
  Way way_ = Way::Beside;
  FileDescriptor file_{-1};  // the existing file or device, open for writing
  std::string target_;       // the file that is replaced, links followed
  std::optional<struct stat> previous_;
  std::optional<TemporaryFile> temporary_;
  std::string content_;  // written in place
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

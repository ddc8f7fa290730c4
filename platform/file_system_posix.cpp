// The file routines on POSIX systems: reading in one go, and replacing a file through a
// temporary file beside it, so that a failed or killed save never leaves a half-written file;
// where a new file would not be the same file to its user, writing the complete text into it
// after keeping the old text in a backup. The name is resolved once; everything after works
// on descriptors, so that whoever may rename the folder's entries cannot turn a save onto
// another file.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
// The pieces in which an old text is copied into its backup.
constexpr std::size_t kCopyBuffer = std::size_t{1} << 16;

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

FileCause causeOfError(int error) {
  return error == EMFILE || error == ENFILE ? FileCause::TooManyOpenFiles : FileCause::Unknown;
}

[[noreturn]] void cannotCreate(const std::string& name, int error) {
  raiseCannotCreate(name, causeOfError(error));
}

int openAt(int folder, const char* path, int flags, mode_t mode = 0) {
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
    if (written <= 0) raiseWriteError();
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Writes the bytes at the offset; false when not all of them reach the file.
bool writeAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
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
    if (length < 0) cannotCreate(name, errno);
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// The path that a chain of symbolic links finally names; it need not exist yet (a dangling
// link names the file to create). A path that is no link is its own answer. This is the one
// time that a save looks at its name.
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

// Opens the folder that holds the resolved file: the folder itself, not a link put in its
// place; one that may be searched but not read is opened for that alone.
FileDescriptor openFolder(const std::string& folder) {
  std::string path = ".";
  if (!folder.empty()) {
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(folder.c_str(), nullptr),
                                                      std::free);
    if (!real) return FileDescriptor(-1);
    path = real.get();
  }
  FileDescriptor opened(openAt(AT_FDCWD, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
#ifdef O_PATH
  if (!opened.valid() && errno == EACCES) {
    opened = FileDescriptor(openAt(AT_FDCWD, path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW));
  }
#endif
  return opened;
}

// The longest name that the folder takes.
std::size_t nameLimitOf(int folder) {
  const long limit = ::fpathconf(folder, _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : TemporaryNames::kUsualNameLimit;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the entry of the folder is, right now, the file whose status that is.
bool namesFile(int folder, const std::string& entry, const struct stat& file) {
  struct stat status {};
  return ::fstatat(folder, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         sameFile(status, file);
}

// Removes the folder's entry if it still is that file.
void removeIfStill(int folder, const std::string& entry, const struct stat& file) {
  if (namesFile(folder, entry, file)) ::unlinkat(folder, entry.c_str(), 0);
}

// Whether a file of this kind may be read or written at all: a pipe or socket would wait for
// a peer, a folder holds no content.
bool isStreamable(mode_t mode) {
  return !S_ISFIFO(mode) && !S_ISSOCK(mode) && !S_ISDIR(mode);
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

// A lock on a whole open file, held by the open file itself (not by the process), so that it
// tells a living save from a leftover whatever the processes' ids or namespaces.
enum class Lock { Taken, Held, Unsupported };

Lock lockWhole(int fd, bool exclusive) {
#ifdef F_OFD_SETLK
  struct flock whole {};
  whole.l_type = exclusive ? F_WRLCK : F_RDLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return Lock::Taken;
#else
  if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return Lock::Taken;
#endif
  return errno == EAGAIN || errno == EACCES || errno == EWOULDBLOCK ? Lock::Held
                                                                    : Lock::Unsupported;
}

// The names of the file's extended attributes; nothing when the file system keeps none, and
// false in `readable` when they cannot be listed.
std::vector<std::string> attributeNames(int fd, bool& readable) {
  readable = true;
  std::string list;
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      readable = errno == ENOTSUP;
      return {};
    }
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) {
      readable = false;
      return {};
    }
  }
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = list.find('\0', at);
    const std::size_t stop = end == std::string::npos ? list.size() : end;
    if (stop > at) names.push_back(list.substr(at, stop - at));
    at = stop + 1;
  }
  return names;
}

std::optional<std::string> attributeValue(int fd, const std::string& name) {
  std::string value;
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// Gives the copy exactly the extended attributes of the original (and so its ACLs): its own
// values, and none that the original lacks. False when any of them cannot be read or given.
bool copyAttributes(int original, int copy) {
  bool readable = false;
  const std::vector<std::string> wanted = attributeNames(original, readable);
  if (!readable) return false;
  for (const std::string& name : wanted) {
    const std::optional<std::string> value = attributeValue(original, name);
    if (!value || ::fsetxattr(copy, name.c_str(), value->data(), value->size(), 0) != 0) {
      return false;
    }
  }
  const std::vector<std::string> present = attributeNames(copy, readable);
  if (!readable) return false;
  for (const std::string& name : present) {
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
        ::fremovexattr(copy, name.c_str()) != 0 && errno != ENODATA) {
      return false;
    }
  }
  return true;
}

// Removes the temporaries of the file that saves left behind when they ended before renaming
// them (killed, or the machine stopped), and nothing else: only names of this file's exact
// form, only regular files of this user, and only those that no save holds locked, whatever
// process or namespace it runs in. Where the file system keeps no locks, nothing is removed.
// Failures are ignored: a leftover costs only its room.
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

// The new content of a file being replaced, in a file in the same folder, locked for as long
// as it lives. It has no name until it is about to take the file's place, where the file
// system allows that (so that a killed save leaves nothing behind); elsewhere it has a unique
// hidden name from the start, and is removed unless it has been renamed into place.
class TemporaryFile {
 public:
  // Creates the file in the folder; `forExisting` makes it readable by this user alone until
  // it takes the existing file's mode, else it has the mode that a new file gets there (0666
  // less the umask). When the folder does not take it, valid() is false and error() says why.
  TemporaryFile(int folder, const std::string& base, std::size_t nameLimit, bool forExisting)
      : folder_(folder), names_(base, TemporaryNames::Kind::Temporary, nameLimit) {
    const mode_t mode = forExisting ? 0600 : 0666;
#ifdef O_TMPFILE
    // The unnamed file is named at the end through its entry in /proc.
    if (::access(kOwnDescriptors, X_OK) == 0) {
      fd_ = FileDescriptor(openAt(folder, ".", O_TMPFILE | O_RDWR, mode));
      if (fd_.valid()) {
        if (lockWhole(fd_.get(), true) == Lock::Held || ::fstat(fd_.get(), &status_) != 0) {
          fd_.close();
        } else {
          return;
        }
      }
    }
#endif
    for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
      std::string path = names_.next();
      FileDescriptor file(
          openAt(folder, path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
      if (!file.valid()) {
        error_ = errno;
        if (errno != EEXIST) return;
        continue;
      }
      // Another save's cleanup may have found the file before it was locked: then it is
      // gone, or about to be, and another name is tried.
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
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) removeIfStill(folder_, path_, status_);
  }

  bool valid() const noexcept {
    return fd_.valid();
  }
  int error() const noexcept {
    return error_;
  }
  int fd() const noexcept {
    return fd_.get();
  }

  // Gives the file the existing file's owner, group, extended attributes and mode, in that
  // order (a change of owner clears set-id bits and file capabilities); false when the
  // system does not let any of them be given exactly.
  bool takeIdentityOf(int original, const struct stat& previous) {
    const int fd = fd_.get();
    if ((status_.st_uid != previous.st_uid || status_.st_gid != previous.st_gid) &&
        ::fchown(fd, previous.st_uid, previous.st_gid) != 0) {
      return false;
    }
    if (!copyAttributes(original, fd) || ::fchmod(fd, previous.st_mode & 07777) != 0) return false;
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_uid == previous.st_uid &&
           now.st_gid == previous.st_gid && (now.st_mode & 07777) == (previous.st_mode & 07777);
  }

  // Gives an unnamed file a hidden name beside the target, at the very end, so that it can be
  // renamed over the target; false when the system does not take it.
  bool name() {
    if (!path_.empty()) return true;
    const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(fd_.get());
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

  // Whether the file's name still names it.
  bool stillNamed() const {
    return namesFile(folder_, path_, status_);
  }

  // Moves the named file over the entry; afterwards it is no longer removed. When the system
  // refuses, false, with errno telling why.
  bool renameOver(const std::string& entry) noexcept {
    if (::renameat(folder_, path_.c_str(), folder_, entry.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

  // Gives the file the entry's name where nothing has that name yet, and never replaces what
  // has; false, with errno telling why, when that cannot be done.
  bool linkAs(const std::string& entry) {
    if (path_.empty()) {
      const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(fd_.get());
      return ::linkat(AT_FDCWD, self.c_str(), folder_, entry.c_str(), AT_SYMLINK_FOLLOW) == 0;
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

  // The file's content, read again; `name` is the target's, for the messages.
  std::string content(const std::string& name) const {
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0 || ::lseek(fd_.get(), 0, SEEK_SET) != 0) {
      raiseCannotOpen(name);
    }
    return readDescriptor(fd_.get(), static_cast<std::size_t>(status.st_size), name);
  }

 private:
  int folder_;  // not owned
  TemporaryNames names_;
  FileDescriptor fd_{-1};
  struct stat status_ {};
  std::string path_;  // the file's name, once it has one
  int error_ = 0;
};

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

// A file that this save made in a folder: removed again, if it still has its name, unless it
// is kept.
struct OwnEntry {
  OwnEntry() = default;
  OwnEntry(const OwnEntry&) = delete;
  OwnEntry& operator=(const OwnEntry&) = delete;
  ~OwnEntry() {
    if (!kept) remove();
  }
  void remove() noexcept {
    if (!path.empty()) removeIfStill(folder, path, status);
    path.clear();
  }

  int folder = -1;  // not owned
  std::string path;
  struct stat status {};
  bool kept = false;
};

// The old content of a file written in place, kept whole and synced in a new file of this
// user's alone (mode 0600), beside the file where its folder takes one, else in the user's
// state folder, under a name that no other save uses and no save removes. It is removed when
// the new content is safe, or when the file was never touched; it stays when the file could
// be left damaged, and of course when the save is killed.
class Backup {
 public:
  // Copies what the reader holds; `base` is the file's own name, `name` the saved name for
  // the messages.
  Backup(int beside, const std::string& base, int reader, const std::string& name) {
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

  // Puts the old content back into the file from its start; true when that succeeded.
  bool restoreInto(int file) const {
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

  // Leaves the backup for the user.
  void keep() noexcept { entry_.kept = true; }
  void remove() noexcept { entry_.remove(); }

 private:
  void create(int folder, const std::string& base, const std::string& name) {
    TemporaryNames names(base, TemporaryNames::Kind::Backup, nameLimitOf(folder));
    for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
      std::string path = names.next();
      file_ = FileDescriptor(
          openAt(folder, path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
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

  void copyFrom(int reader) {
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

  FileDescriptor stateFolder_{-1};  // the state folder, when the backup stands there
  FileDescriptor file_{-1};
  OwnEntry entry_;  // destroyed first, while the folder is still open
  int error_ = 0;
};

// Whether the process's file size limit lets a file hold that many bytes.
bool withinFileSizeLimit(std::size_t size) {
  rlimit limit{};
  return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         size <= limit.rlim_cur;
}

// Makes the open file hold exactly the bytes: written over from its start, cut to their
// length and synced; false when any of it fails.
bool writeOver(int fd, std::string_view bytes) {
  return writeAllAt(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
         ::fsync(fd) == 0;
}

}  // namespace

void ignoreFileSizeLimitSignal() {
  ::signal(SIGXFSZ, SIG_IGN);
}

// Where the new content stands until commit: written to the device itself; in a temporary
// file beside the target, which then takes its place or the place of a new file; or, where
// a new file would not be the same file to its user, in memory, written into the target
// itself at commit.
class FileReplacement::Staging {
 public:
  Staging(const std::string& name, SaveStepHook hook) : name_(name), hook_(std::move(hook)) {
    if (name.empty() || name.back() == '/') raiseCannotCreate(name);
    const std::string resolved = followLinks(name);
    const std::string folder = folderPrefix(resolved);
    base_ = resolved.substr(folder.size());
    if (base_.empty() || base_ == "." || base_ == "..") raiseCannotCreate(name);
    step(SaveStep::Resolved);
    folder_ = openFolder(folder);
    if (!folder_.valid()) cannotCreate(name, errno);
    nameLimit_ = nameLimitOf(folder_.get());
    step(SaveStep::FolderOpened);

    // Opening for writing refuses a file that we may not write although its folder is
    // writable; a link put in the file's place is not followed; a pipe does not wait.
    file_ =
        FileDescriptor(openAt(folder_.get(), base_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK));
    if (!file_.valid()) {
      if (errno != ENOENT) cannotCreate(name, errno);
      way_ = Way::New;
      temporary_.emplace(folder_.get(), base_, nameLimit_, false);
      if (!temporary_->valid()) cannotCreate(name, temporary_->error());
      step(SaveStep::TemporaryReady);
      return;
    }
    const int flags = ::fcntl(file_.get(), F_GETFL);
    if (::fstat(file_.get(), &opened_) != 0 || flags < 0 ||
        ::fcntl(file_.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
      cannotCreate(name, errno);
    }
    if (!isStreamable(opened_.st_mode) || isReadOnly(opened_)) raiseCannotCreate(name);
    if (!S_ISREG(opened_.st_mode)) {
      // A device cannot be replaced: it is written as it is, as a stream.
      way_ = Way::Device;
      return;
    }
    step(SaveStep::FileOpened);
    if (mustStayInPlace()) {
      way_ = Way::InPlace;
      return;
    }
    temporary_.emplace(folder_.get(), base_, nameLimit_, true);
    if (!temporary_->valid()) {
      const int error = temporary_->error();
      temporary_.reset();
      // A folder that takes no new file from us: the file is written in place.
      if (!folderRefuses(error)) cannotCreate(name, error);
      way_ = Way::InPlace;
      return;
    }
    if (!temporary_->takeIdentityOf(file_.get(), opened_)) {
      temporary_.reset();
      way_ = Way::InPlace;
      return;
    }
    step(SaveStep::TemporaryReady);
  }

  void write(std::string_view bytes) {
    switch (way_) {
      case Way::Device:
        return writeAll(file_.get(), bytes);
      case Way::InPlace:
        content_.assign(bytes);
        return;
      case Way::Beside:
      case Way::New:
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
      case Way::New:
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
      case Way::New:
        break;
    }
    return temporary_->content(name_);
  }

  void commit() {
    switch (way_) {
      case Way::Device:
        if (!file_.close()) raiseWriteError();
        return;
      case Way::InPlace:
        commitInPlace(content_);
        break;
      case Way::Beside:
        commitBeside();
        break;
      case Way::New:
        commitNew();
        break;
    }
    removeLeftovers(folder_.get(), base_, nameLimit_);
  }

 private:
  enum class Way { Beside, New, InPlace, Device };

  void step(SaveStep reached) const {
    if (hook_) hook_(reached);
  }

  // Whether a new file could not take the existing one's place as the same file: other names
  // would keep the old content, and a sticky folder keeps another's file from being replaced
  // by us unless the folder is ours (a privileged user may; a refusal at commit still
  // leads here).
  bool mustStayInPlace() const {
    if (opened_.st_nlink > 1) return true;
    struct stat folder {};
    const uid_t self = ::geteuid();
    return ::fstat(folder_.get(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           opened_.st_uid != self && folder.st_uid != self && self != 0;
  }

  // Whether the name still is the file that was opened.
  bool nameIsOpenedFile() const { return namesFile(folder_.get(), base_, opened_); }

  void commitBeside() {
    if (::fsync(temporary_->fd()) != 0) raiseWriteError();
    if (!temporary_->name()) cannotCreate(name_, errno);
    step(SaveStep::TemporaryNamed);
    if (!temporary_->stillNamed() || !nameIsOpenedFile()) raiseCannotCreate(name_);
    step(SaveStep::Checked);
    if (!temporary_->renameOver(base_)) {
      // A sticky folder keeps another user's file from being replaced, but not from being
      // written: the complete text goes into it in place.
      if (!folderRefuses(errno)) cannotCreate(name_, errno);
      const std::string content = temporary_->content(name_);
      temporary_.reset();
      commitInPlace(content);
      return;
    }
    temporary_.reset();
    ::fsync(folder_.get());
  }

  void commitNew() {
    if (::fsync(temporary_->fd()) != 0) raiseWriteError();
    step(SaveStep::Checked);
    if (!temporary_->linkAs(base_)) cannotCreate(name_, errno);
    temporary_.reset();
    ::fsync(folder_.get());
  }

  // Writes the bytes into the opened file, after keeping its old content in a backup: a kill
  // at any moment leaves the file whole, old or new, or the old content whole in the backup.
  void commitInPlace(std::string_view bytes) {
    if (!withinFileSizeLimit(bytes.size())) raiseWriteError();
    const FileDescriptor reader(
        openAt(folder_.get(), base_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    if (!reader.valid()) cannotCreate(name_, errno);
    if (::fstat(reader.get(), &status) != 0 || !sameFile(status, opened_)) {
      raiseCannotCreate(name_);
    }
    Backup backup(folder_.get(), base_, reader.get(), name_);
    step(SaveStep::BackupKept);
    if (!nameIsOpenedFile()) raiseCannotCreate(name_);
    step(SaveStep::Checked);
    if (!writeOver(file_.get(), bytes)) {
      if (!backup.restoreInto(file_.get())) backup.keep();
      raiseWriteError();
    }
    backup.remove();
    if (!file_.close()) raiseWriteError();
  }

  std::string name_;
  SaveStepHook hook_;
  Way way_ = Way::Beside;
  FileDescriptor folder_{-1};  // the folder of the resolved file
  std::string base_;           // the resolved file's name in it
  std::size_t nameLimit_ = TemporaryNames::kUsualNameLimit;
  FileDescriptor file_{-1};  // the existing file or device, open for writing
  struct stat opened_ {};    // its status, from the descriptor
  std::optional<TemporaryFile> temporary_;
  std::string content_;  // written in place
};

FileReplacement::FileReplacement(const std::string& name, SaveStepHook hook)
    : staging_(std::make_unique<Staging>(name, std::move(hook))) {}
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
  // Opened without waiting (a pipe would wait for its peer); what cannot be streamed is
  // refused; then the descriptor waits again, as a device is read.
  FileDescriptor file(openAt(AT_FDCWD, name.c_str(), O_RDONLY | O_NONBLOCK));
  if (!file.valid()) raiseCannotOpen(name, causeOfError(errno));
  struct stat status {};
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (::fstat(file.get(), &status) != 0 || !isStreamable(status.st_mode) || flags < 0 ||
      ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    raiseCannotOpen(name);
  }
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

// The file routines on POSIX systems: reading in one go, and replacing a file through a
// temporary file beside it, so that a failed or killed save never leaves a half-written file;
// where a new file would not be the same file to its user, writing the complete text into it
// after keeping the old text in a backup. The name is resolved once; everything after works
// on descriptors, so that whoever may rename the folder's entries cannot turn a save onto
// another file.
#ifndef _WIN32

#include "platform/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/file_errors.h"
#include "platform/posix_files.h"
#include "platform/save_backup_posix.h"
#include "platform/save_leftovers_posix.h"
#include "platform/temporary_file_posix.h"
#include "platform/temporary_names.h"

namespace platform {
namespace {

// Longer symbolic link chains than this are taken for a loop, as the system does.
constexpr int kMaxLinkHops = 40;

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
  Staging(const std::string& name, SaveProbe probe) : name_(name), probe_(std::move(probe)) {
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
      temporary_.emplace(folder_.get(), base_, nameLimit_, false, !probe_.namedTemporary);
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
    temporary_.emplace(folder_.get(), base_, nameLimit_, true, !probe_.namedTemporary);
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
    if (probe_.atStep) probe_.atStep(reached);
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
  // A file that the saver may write but not read has no backup: it would give the saver
  // what the file keeps from them.
  void commitInPlace(std::string_view bytes) {
    if (!withinFileSizeLimit(bytes.size())) raiseWriteError();
    const FileDescriptor reader(
        openAt(folder_.get(), base_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    std::optional<Backup> backup;
    if (reader.valid()) {
      struct stat status {};
      if (::fstat(reader.get(), &status) != 0 || !sameFile(status, opened_)) {
        raiseCannotCreate(name_);
      }
      backup.emplace(folder_.get(), base_, reader.get(), name_);
      step(SaveStep::BackupKept);
    } else if (errno != EACCES) {
      cannotCreate(name_, errno);
    }
    if (!nameIsOpenedFile()) raiseCannotCreate(name_);
    step(SaveStep::Checked);
    if (!writeOver(file_.get(), bytes)) {
      if (backup && !backup->restoreInto(file_.get())) backup->keep();
      raiseWriteError();
    }
    if (backup) backup->remove();
    if (!file_.close()) raiseWriteError();
  }

  std::string name_;
  SaveProbe probe_;
  Way way_ = Way::Beside;
  FileDescriptor folder_{-1};  // the folder of the resolved file
  std::string base_;           // the resolved file's name in it
  std::size_t nameLimit_ = TemporaryNames::kUsualNameLimit;
  FileDescriptor file_{-1};  // the existing file or device, open for writing
  struct stat opened_ {};    // its status, from the descriptor
  std::optional<TemporaryFile> temporary_;
  std::string content_;  // written in place
};

FileReplacement::FileReplacement(const std::string& name, SaveProbe probe)
    : staging_(std::make_unique<Staging>(name, std::move(probe))) {}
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
  // refused. A regular file is read as it was opened, the flag having no effect on it (which
  // spares two system calls a file); anything else waits again, as a device is read.
  FileDescriptor file(openAt(AT_FDCWD, name.c_str(), O_RDONLY | O_NONBLOCK));
  if (!file.valid()) raiseCannotOpen(name, causeOfError(errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !isStreamable(status.st_mode)) raiseCannotOpen(name);
  if (!S_ISREG(status.st_mode) && !makeWaiting(file.get())) raiseCannotOpen(name);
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

// The file routines on Windows: reading with read sharing only, and replacing a file through a
// temporary file beside it while the file is held with no sharing, so that a failed save never
// leaves a half-written file; where no temporary can take the file's place, writing the
// complete text into it after keeping the old text in a backup. The name is resolved once,
// by the handle that holds the file, and checked to be that file before it is replaced.
#ifdef _WIN32

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/bounded_read.h"
#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "platform/save_backup_win32.h"
#include "platform/temporary_names.h"
#include "platform/win32_files.h"

namespace platform {
namespace {

// The attributes of a replaced file that its replacement takes over.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

// "dir\" for "dir\name", "C:" for "C:name", "" for a name without a folder.
std::string folderPrefix(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash != std::string::npos) return path.substr(0, slash + 1);
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

// The path that the system finally reaches through the open file, links followed.
std::string finalPath(HANDLE file, const std::string& name) {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleA(
        file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) raiseCannotCreate(name);
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length + 1);
  }
}

// The target's own name, without its folder or a stream suffix ("name:stream").
std::string baseOf(const std::string& target) {
  std::string base = target.substr(folderPrefix(target).size());
  return base.substr(0, base.find(':'));
}

// Removes the temporaries of the target that saves left behind when they ended before moving
// them into place, and nothing else: only names of this file's exact form, no folder or link;
// a living save holds its temporary open with no sharing, so that it cannot be removed.
// Failures are ignored: a leftover costs only its room.
void removeLeftovers(const std::string& target) {
  const std::string folder = folderPrefix(target);
  const TemporaryNames names(baseOf(target), TemporaryNames::Kind::Temporary);
  WIN32_FIND_DATAA entry{};
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      continue;
    }
    if (names.isOwn(entry.cFileName)) DeleteFileA((folder + entry.cFileName).c_str());
  } while (FindNextFileA(search, &entry));
  FindClose(search);
}

struct CreatedFile {
  HANDLE handle;
  std::string path;
  DWORD error;  // why the folder did not take it
};

// Creates a new file under a unique name in the folder of `target`, held with no sharing; an
// invalid handle and the system's error when the folder does not take it.
CreatedFile createBeside(const std::string& target, DWORD attributes) {
  TemporaryNames names(baseOf(target), TemporaryNames::Kind::Temporary);
  const std::string folder = folderPrefix(target);
  for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
    std::string path = folder + names.next();
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                attributes, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return CreatedFile{handle, std::move(path), 0};
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      return CreatedFile{INVALID_HANDLE_VALUE, {}, error};
    }
  }
  return CreatedFile{INVALID_HANDLE_VALUE, {}, ERROR_FILE_EXISTS};
}

// The path as a full one (Wine's ReplaceFileW takes no other), in the system's wide
// characters; made from the working folder alone, without looking at the files.
std::wstring fullPath(const std::string& path) {
  const std::wstring wide = widePath(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return wide;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length + 1);
  }
}

// A new file beside the file it is to replace, held with no sharing until it is moved into
// place, so that no cleanup can remove it meanwhile. It is removed again unless it has been
// moved into place. When the folder does not take it, valid() is false and error() says why.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, DWORD attributes)
      : TemporaryFile(createBeside(target, attributes)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    file_.close();
    if (!path_.empty()) DeleteFileA(path_.c_str());
  }

  bool valid() const noexcept { return file_.valid(); }
  DWORD error() const noexcept { return error_; }
  HANDLE get() const noexcept { return file_.get(); }

  // Puts the written bytes on disk and closes the file.
  void finish() {
    if (!FlushFileBuffers(file_.get())) raiseWriteError();
    file_.close();
  }

  // Puts the finished file in the existing target's place, which keeps the target's
  // attributes, security and streams; afterwards it is no longer removed. When the system
  // refuses, false, with GetLastError telling why.
  bool replace(const std::string& target) noexcept {
    if (!ReplaceFileW(fullPath(target).c_str(), fullPath(path_).c_str(), nullptr,
                      REPLACEFILE_WRITE_THROUGH, nullptr, nullptr)) {
      return false;
    }
    path_.clear();
    return true;
  }

  // Gives the finished file the target's name where nothing has that name yet, and never
  // replaces what has.
  bool moveTo(const std::string& target) noexcept {
    if (!MoveFileExA(path_.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return false;
    path_.clear();
    return true;
  }

  // The finished file's content, read again; `name` is the target's, for the messages.
  std::string content(const std::string& name) const;

 private:
  explicit TemporaryFile(CreatedFile created) noexcept
      : file_(created.handle), path_(std::move(created.path)), error_(created.error) {}

  FileHandle file_;
  std::string path_;
  DWORD error_;
};

// Makes the open file hold exactly the bytes, as an editor saves in place: written from its
// start, cut to their length and flushed; false when any of it fails.
bool writeOver(HANDLE file, std::string_view bytes) {
  return rewind(file) && writeEvery(file, bytes) && SetEndOfFile(file) && FlushFileBuffers(file);
}

std::string TemporaryFile::content(const std::string& name) const {
  const FileHandle file(CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file.valid() || !GetFileSizeEx(file.get(), &size)) raiseCannotOpen(name);
  return readHandle(file.get(), static_cast<std::size_t>(size.QuadPart), name);
}

// Whether a failure to create or replace a file in a folder says that the folder takes no new
// file there from us, or that the file cannot be replaced by another (its security cannot be
// given to the new file): then it is written in place.
bool folderRefuses(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Opens the existing file for writing with no sharing, and for reading too where the user
// may, so that its old text can be kept while it is written in place.
HANDLE openHeld(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) return file;
  return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Whether the handle may read.
bool readable(HANDLE file) {
  char byte = 0;
  DWORD count = 0;
  return rewind(file) && ReadFile(file, &byte, 0, &count, nullptr);
}

}  // namespace

// Where the new content stands until commit: written to the device itself; in a temporary
// file beside the target, which then takes its place; or, where no temporary can take the
// target's place, in memory, written into the target itself at commit. The file being
// replaced is held with no sharing from the start until it is replaced: nobody reads a file
// that is being saved, a file that another holds open is not saved, and nobody can rename it
// meanwhile. The name is resolved once, by that handle, and checked to still be that file
// just before the replacement.
class FileReplacement::Staging {
 public:
  Staging(const std::string& name, SaveProbe probe)
      : name_(name), probe_(std::move(probe)), held_(INVALID_HANDLE_VALUE) {
    if (name.empty() || isSeparator(name.back())) raiseCannotCreate(name);
    // Asking for write access refuses a read-only file and a folder.
    held_ = FileHandle(openHeld(name));
    if (!held_.valid()) {
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_NOT_FOUND) raiseCannotCreate(name, causeOfError(error));
      target_ = name;
      step(SaveStep::Resolved);
      stageBeside(FILE_ATTRIBUTE_NORMAL);
      return;
    }
    // A device or pipe cannot be replaced: it is written as it is, as a stream. (Opening a
    // pipe here never waits: with no server end free the opening fails.)
    if (GetFileType(held_.get()) != FILE_TYPE_DISK) {
      way_ = Way::Device;
      return;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(held_.get(), &information)) raiseCannotCreate(name);
    // Opening for writing refuses a read-only file, except to a user for whom the system
    // ignores the attribute (Wine run by the superuser): a read-only file is never replaced.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) raiseCannotCreate(name);
    identity_ = identityOf(information);
    // A symbolic link is followed and stays a link: what it names is replaced. A name that is
    // not itself the held file is a link, and the handle tells what it reached; the link is
    // not looked up again.
    target_ = namesFile(name, identity_) ? name : finalPath(held_.get(), name);
    step(SaveStep::Resolved);
    step(SaveStep::FileOpened);
    // A new file in its place would leave the file's other names with the old content.
    if (information.nNumberOfLinks > 1) {
      way_ = Way::InPlace;
      return;
    }
    const DWORD kept = information.dwFileAttributes & kKeptAttributes;
    stageBeside(kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
  }

  void write(std::string_view bytes) {
    switch (way_) {
      case Way::Device:
        return writeAll(held_.get(), bytes);
      case Way::InPlace:
        content_.assign(bytes);
        return;
      case Way::Beside:
        break;
    }
    if (!rewind(temporary_->get()) || !SetEndOfFile(temporary_->get())) raiseWriteError();
    writeAll(temporary_->get(), bytes);
  }

  void append(std::string_view bytes) {
    switch (way_) {
      case Way::Device:
        return writeAll(held_.get(), bytes);
      case Way::InPlace:
        content_.append(bytes);
        return;
      case Way::Beside:
        break;
    }
    writeAll(temporary_->get(), bytes);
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
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(temporary_->get(), &size) || !rewind(temporary_->get())) {
      raiseCannotOpen(name_);
    }
    return readHandle(temporary_->get(), static_cast<std::size_t>(size.QuadPart), name_);
  }

  void commit() {
    switch (way_) {
      case Way::Device:
        return;
      case Way::InPlace:
        commitInPlace(content_);
        break;
      case Way::Beside:
        commitBeside();
        break;
    }
    removeLeftovers(target_);
  }

 private:
  enum class Way { Beside, InPlace, Device };

  void step(SaveStep reached) const {
    if (probe_.atStep) probe_.atStep(reached);
  }

  // A temporary beside the target, or, when the folder takes no new file from us and the
  // target exists, the content in memory for writing in place.
  void stageBeside(DWORD attributes) {
    temporary_.emplace(target_, attributes);
    if (temporary_->valid()) {
      step(SaveStep::TemporaryReady);
      return;
    }
    const DWORD error = temporary_->error();
    temporary_.reset();
    if (!held_.valid() || !folderRefuses(error)) raiseCannotCreate(name_, causeOfError(error));
    way_ = Way::InPlace;
  }

  void commitBeside() {
    temporary_->finish();
    if (!held_.valid()) {
      step(SaveStep::Checked);
      if (!temporary_->moveTo(target_)) raiseCannotCreate(name_, causeOfError(GetLastError()));
      return;
    }
    if (!namesFile(target_, identity_)) raiseCannotCreate(name_);
    step(SaveStep::Checked);
    // The replacement needs the replaced file free.
    held_.close();
    if (temporary_->replace(target_)) return;
    // A folder that lets us add files but not delete another's, or a file whose security the
    // new one cannot take: the complete text goes into the file in place, held again with no
    // sharing, once it is known to be the same file.
    const DWORD error = GetLastError();
    if (!folderRefuses(error)) raiseCannotCreate(name_, causeOfError(error));
    const std::string content = temporary_->content(name_);
    held_ = FileHandle(openHeld(target_));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!held_.valid() || !GetFileInformationByHandle(held_.get(), &information) ||
        identityOf(information) != identity_) {
      raiseCannotCreate(name_);
    }
    commitInPlace(content);
  }

  // Writes the bytes into the held file, after keeping its old content in a backup: a kill
  // at any moment leaves the file whole, old or new, or the old content whole in the backup.
  // A file that the user may write but not read has no backup.
  void commitInPlace(std::string_view bytes) {
    std::optional<Backup> backup;
    if (readable(held_.get())) {
      backup.emplace(target_, held_.get(), name_);
      step(SaveStep::BackupKept);
    }
    step(SaveStep::Checked);
    if (!writeOver(held_.get(), bytes)) {
      if (backup && !backup->restoreInto(held_.get())) backup->keep();
      raiseWriteError();
    }
    if (backup) backup->remove();
    held_.close();
  }

  std::string name_;
  SaveProbe probe_;
  Way way_ = Way::Beside;
  FileHandle held_;  // the existing file or device, open for writing
  FileIdentity identity_;
  std::string target_;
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
  // Others may read the file meanwhile, but not write it.
  FileHandle file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) raiseCannotOpen(name, causeOfError(GetLastError()));
  // A disk file tells its size; a device or pipe is read as far as it goes, up to the bound.
  LARGE_INTEGER size{};
  const bool sizeKnown =
      GetFileType(file.get()) == FILE_TYPE_DISK && GetFileSizeEx(file.get(), &size);
  return readHandle(
      file.get(), sizeKnown ? std::optional(static_cast<std::size_t>(size.QuadPart)) : std::nullopt,
      name);
}

void replaceFile(const std::string& name, std::string_view bytes) {
  FileReplacement replacement(name);
  replacement.write(bytes);
  replacement.commit();
}

void ignoreFileSizeLimitSignal() {}

}  // namespace platform

#endif  // _WIN32

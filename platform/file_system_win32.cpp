// The file routines on Windows: reading with read sharing only, and replacing a file through a
// temporary file beside it while the file is held with no sharing, so that a failed save never
// leaves a half-written file; where no temporary can take the file's place, writing the
// complete text into it.
#ifdef _WIN32

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/bounded_read.h"
#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "platform/temporary_names.h"

namespace platform {
namespace {

// The most that one call of ReadFile or WriteFile moves.
constexpr std::size_t kMaxTransfer = 1u << 30;
// The attributes of a replaced file that its replacement takes over.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Owns an open file handle.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) noexcept : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  ~FileHandle() { close(); }

  bool valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const noexcept { return handle_; }

  void close() noexcept {
    if (valid()) CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
  }

 private:
  HANDLE handle_;
};

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

// "dir\" for "dir\name", "C:" for "C:name", "" for a name without a folder.
std::string folderPrefix(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash != std::string::npos) return path.substr(0, slash + 1);
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

void writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD wanted =
        static_cast<DWORD>(bytes.size() < kMaxTransfer ? bytes.size() : kMaxTransfer);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), wanted, &written, nullptr) || written == 0) {
      raiseWriteError();
    }
    bytes.remove_prefix(written);
  }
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

// The names of the temporaries beside the target, carrying this process's id. Nothing of a
// stream suffix ("name:stream") goes into them.
TemporaryNames namesBeside(const std::string& target) {
  const std::string folder = folderPrefix(target);
  std::string_view base = std::string_view(target).substr(folder.size());
  base = base.substr(0, base.find(':'));
  return TemporaryNames(folder, base, static_cast<std::uint32_t>(GetCurrentProcessId()));
}

// Whether a process of that id runs, as far as this process can tell: one that may not be
// looked at runs too.
bool processRuns(std::uint32_t process) {
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (handle == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool runs = !GetExitCodeProcess(handle, &code) || code == STILL_ACTIVE;
  CloseHandle(handle);
  return runs;
}

// Removes the temporaries of the target that saves left behind when their process ended
// before moving them into place, and nothing else: a running save's temporary stays (it is
// also held open with no sharing), and so does any other file. Failures are ignored: a
// leftover costs only its room.
void removeLeftovers(const std::string& target) {
  const std::string folder = folderPrefix(target);
  const TemporaryNames names = namesBeside(target);
  WIN32_FIND_DATAA entry{};
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      continue;
    }
    const std::optional<std::uint32_t> process = names.processOf(entry.cFileName);
    if (process && !processRuns(*process)) DeleteFileA((folder + entry.cFileName).c_str());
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
  TemporaryNames names = namesBeside(target);
  for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
    std::string path = names.next();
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

// A new file beside the file it is to replace. It is removed again unless it has been moved
// into place. When the folder does not take it, valid() is false and error() says why.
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

  // Moves the finished file over the target; afterwards it is no longer removed. When the
  // system refuses, false, with GetLastError telling why.
  bool moveTo(const std::string& target) noexcept {
    if (!MoveFileExA(path_.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return false;
    }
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

bool rewind(HANDLE file) {
  LARGE_INTEGER start{};
  return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != 0;
}

// Reads the handle from where it stands to its end.
std::string readHandle(HANDLE file, std::optional<std::size_t> knownSize, const std::string& name) {
  return readWholeContent(
      [file](char* buffer, std::size_t room) -> std::size_t {
        DWORD count = 0;
        if (!ReadFile(file, buffer, static_cast<DWORD>(room < kMaxTransfer ? room : kMaxTransfer),
                      &count, nullptr)) {
          // A pipe whose writer has gone has simply ended.
          if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
          raiseReadError();
        }
        return count;
      },
      knownSize, name);
}

// Makes the open file hold exactly the bytes, as an editor saves in place: emptied, written
// from its start and flushed. A failure leaves what was written before it.
void writeInPlace(HANDLE file, std::string_view bytes) {
  if (!rewind(file) || !SetEndOfFile(file)) raiseWriteError();
  writeAll(file, bytes);
  if (!FlushFileBuffers(file)) raiseWriteError();
}

std::string TemporaryFile::content(const std::string& name) const {
  const FileHandle file(CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file.valid() || !GetFileSizeEx(file.get(), &size)) raiseCannotOpen(name);
  return readHandle(file.get(), static_cast<std::size_t>(size.QuadPart), name);
}

// Whether a failure to create or move a file in a folder says that the folder takes no new
// file there from us.
bool folderRefuses(DWORD error) {
  return error == ERROR_ACCESS_DENIED;
}

}  // namespace

// Where the new content stands until commit: written to the device itself; in a temporary
// file beside the target, which then takes its place; or, where no temporary can take the
// target's place, in memory, written into the target itself at commit. The file being
// replaced is held with no sharing from the start until it is replaced: nobody reads a file
// that is being saved, and a file that another holds open is not saved.
class FileReplacement::Staging {
 public:
  explicit Staging(const std::string& name) : name_(name), held_(INVALID_HANDLE_VALUE) {
    if (name.empty() || isSeparator(name.back())) raiseCannotCreate(name);
    // Asking for write access refuses a read-only file and a folder.
    held_ = FileHandle(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!held_.valid()) {
      if (GetLastError() != ERROR_FILE_NOT_FOUND) raiseCannotCreate(name);
      target_ = name;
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
    // A symbolic link is followed and stays a link: what it names is replaced.
    target_ = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
                  ? finalPath(held_.get(), name)
                  : name;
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
        writeInPlace(held_.get(), content_);
        held_.close();
        break;
      case Way::Beside:
        commitBeside();
        break;
    }
    removeLeftovers(target_);
  }

 private:
  enum class Way { Beside, InPlace, Device };

  // A temporary beside the target, or, when the folder takes no new file from us and the
  // target exists, the content in memory for writing in place.
  void stageBeside(DWORD attributes) {
    temporary_.emplace(target_, attributes);
    if (temporary_->valid()) return;
    const DWORD error = temporary_->error();
    temporary_.reset();
    if (!held_.valid() || !folderRefuses(error)) raiseCannotCreate(name_);
    way_ = Way::InPlace;
  }

  void commitBeside() {
    temporary_->finish();
    const bool existed = held_.valid();
    // The move needs the replaced file free.
    held_.close();
    if (temporary_->moveTo(target_)) return;
    // A folder that lets us add files but not delete another's: the complete text goes into
    // the file in place, held again with no sharing.
    if (!existed || !folderRefuses(GetLastError())) raiseCannotCreate(name_);
    const std::string content = temporary_->content(name_);
    held_ = FileHandle(CreateFileA(target_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!held_.valid()) raiseCannotCreate(name_);
    writeInPlace(held_.get(), content);
    held_.close();
  }

  std::string name_;
  Way way_ = Way::Beside;
  FileHandle held_;  // the existing file or device, open for writing
  std::string target_;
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
  // Others may read the file meanwhile, but not write it.
  FileHandle file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) raiseCannotOpen(name);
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

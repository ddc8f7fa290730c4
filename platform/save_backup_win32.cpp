// The backup of a file's old text on Windows: made, flushed, put back, removed or kept.
#ifdef _WIN32

#include "platform/save_backup_win32.h"

#include <utility>

#include "platform/temporary_names.h"

namespace platform {
namespace {

constexpr DWORD kCopyBuffer = 1u << 16;

// "dir\" for "dir\name", "C:" for "C:name", "" for a name without a folder.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash != std::string::npos) return path.substr(0, slash + 1);
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

// The user's own folder for backups that cannot stand beside their file, made if missing;
// empty when there is none.
std::string stateFolder() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = GetEnvironmentVariableA("LOCALAPPDATA", buffer, sizeof buffer);
  if (length == 0 || length > MAX_PATH) return {};
  const std::string folder = std::string(buffer, length) + "\\pru";
  if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return {};
  }
  return folder + "\\";
}

// Copies the source from its start into the destination where it stands.
bool copyWhole(HANDLE source, HANDLE destination) {
  if (!rewind(source)) return false;
  std::string buffer(kCopyBuffer, '\0');
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(source, buffer.data(), kCopyBuffer, &count, nullptr)) return false;
    if (count == 0) return true;
    if (!writeEvery(destination, std::string_view(buffer.data(), count))) return false;
  }
}

}  // namespace

Backup::Backup(const std::string& target, HANDLE file, const std::string& name) {
  std::string base = target.substr(folderOf(target).size());
  base = base.substr(0, base.find(':'));
  if (!create(folderOf(target), base)) {
    if (error_ != ERROR_ACCESS_DENIED) raiseCannotCreate(name, causeOfError(error_));
    const std::string own = stateFolder();
    if (own.empty() || !create(own, base)) raiseCannotCreate(name, causeOfError(error_));
  }
  if (!copyWhole(file, file_.get()) || !FlushFileBuffers(file_.get())) raiseWriteError();
}

Backup::~Backup() {
  if (kept_) {
    file_.close();
  } else {
    remove();
  }
}

bool Backup::restoreInto(HANDLE file) const {
  return rewind(file) && copyWhole(file_.get(), file) && SetEndOfFile(file) &&
         FlushFileBuffers(file);
}

void Backup::remove() noexcept {
  file_.close();
  if (!path_.empty()) DeleteFileA(path_.c_str());
  path_.clear();
}

bool Backup::create(const std::string& folder, const std::string& base) {
  TemporaryNames names(base, TemporaryNames::Kind::Backup);
  for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
    std::string path = folder + names.next();
    file_ = FileHandle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file_.valid()) {
      path_ = std::move(path);
      return true;
    }
    error_ = GetLastError();
    if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

}  // namespace platform

#endif  // _WIN32

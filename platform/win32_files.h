// The Windows file routines' common ground: an owned handle, whole writes and reads, and the
// identity of a file, by which a save tells that a name still is the file it holds.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/bounded_read.h"
#include "platform/file_errors.h"

namespace platform {

// The most that one call of ReadFile or WriteFile moves.
inline constexpr std::size_t kMaxTransfer = 1u << 30;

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

// The cause that a failure with the system's error carries.
inline FileCause causeOfError(DWORD error) {
  return error == ERROR_TOO_MANY_OPEN_FILES ? FileCause::TooManyOpenFiles : FileCause::Unknown;
}

// Writes all the bytes where the handle stands; false when not all of them go.
inline bool writeEvery(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD wanted =
        static_cast<DWORD>(bytes.size() < kMaxTransfer ? bytes.size() : kMaxTransfer);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), wanted, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

inline void writeAll(HANDLE file, std::string_view bytes) {
  if (!writeEvery(file, bytes)) raiseWriteError();
}

inline bool rewind(HANDLE file) {
  LARGE_INTEGER start{};
  return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != 0;
}

// Reads the handle from where it stands to its end.
inline std::string readHandle(HANDLE file, std::optional<std::size_t> knownSize,
                              const std::string& name) {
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

// A file's identity: its volume and its index on it.
struct FileIdentity {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& information) {
  return {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

// Whether the path, its last part not followed if it is a link, names that file right now.
inline bool namesFile(const std::string& path, const FileIdentity& file) {
  const FileHandle opened(CreateFileA(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  return opened.valid() && GetFileInformationByHandle(opened.get(), &information) &&
         identityOf(information) == file;
}

// The path in the system's wide characters, from the program's code page.
inline std::wstring widePath(const std::string& path) {
  const int length =
      MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
  return wide;
}

}  // namespace platform

#endif  // _WIN32

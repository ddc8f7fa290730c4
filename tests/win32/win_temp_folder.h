// WinTempFolder: a fresh folder for one Windows test, removed with all it holds when the test
// ends, and reading and writing whole files for the checks.
#pragma once

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/whole_files.h"

namespace win32_testing {

class WinTempFolder {
 public:
  WinTempFolder() {
    char base[MAX_PATH + 1] = {};
    if (GetTempPathA(sizeof base, base) == 0) throw std::runtime_error("no temporary folder");
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
      std::string path = std::string(base) + "pru-win32-" + std::to_string(GetCurrentProcessId()) +
                         "-" + std::to_string(GetTickCount64() % 100000) + "-" +
                         std::to_string(attempt);
      if (CreateDirectoryA(path.c_str(), nullptr)) {
        path_ = path;
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  WinTempFolder(const WinTempFolder&) = delete;
  WinTempFolder& operator=(const WinTempFolder&) = delete;
  ~WinTempFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // A test may have made files read-only; they must go all the same.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      SetFileAttributesA(it->path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

  // The names in the folder (or in one of its subfolders), sorted.
  std::vector<std::string> entries(const std::string& subfolder = "") const {
    return testing_support::sortedEntries(subfolder.empty() ? path_ : *this / subfolder);
  }

 private:
  std::string path_;
};

using testing_support::readBytes;
using testing_support::writeBytes;

}  // namespace win32_testing

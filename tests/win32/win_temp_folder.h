// WinTempFolder: a fresh folder for one Windows test, removed with all it holds when the test
// ends, and reading and writing whole files for the checks.
#pragma once

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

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
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(subfolder.empty() ? path_ : *this / subfolder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace win32_testing

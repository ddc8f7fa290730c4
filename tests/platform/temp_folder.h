// TempFolder: a fresh folder for one test, removed with all it holds when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/whole_files.h"

namespace testing_support {

class TempFolder {
 public:
  TempFolder() {
    // A new folder under a random name, made by whoever asks first (as mkdtemp does).
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const std::string path = ::testing::TempDir() + "pru-files-" + std::to_string(random());
      std::error_code error;
      if (std::filesystem::create_directory(path, error)) path_ = path;
    }
    if (path_.empty()) throw std::runtime_error("cannot create a temporary folder");
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // A test may have locked a folder against writing; open it again so it can be emptied.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
    }
    fs::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // The names in the folder (or in one of its subfolders), sorted.
  std::vector<std::string> entries(const std::string& subfolder = "") const {
    return sortedEntries(subfolder.empty() ? path_ : *this / subfolder);
  }

 private:
  std::string path_;
};

}  // namespace testing_support

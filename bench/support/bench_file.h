// BenchFile: a file in the temporary folder for one benchmark, removed when it ends.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace bench_support {

class BenchFile {
 public:
  // The name is made unique to the process.
  explicit BenchFile(const std::string& name)
      : path_((std::filesystem::temp_directory_path() /
               ("pru-bench-" + std::to_string(::getpid()) + "-" + name))
                  .string()) {}
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;
  ~BenchFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }
  std::int64_t size() const { return static_cast<std::int64_t>(std::filesystem::file_size(path_)); }

 private:
  std::string path_;
};

}  // namespace bench_support

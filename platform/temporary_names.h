// The names of the temporary files beside a file being replaced: new ones, and those that
// saves of the same file left behind.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace platform {

// Hands out hidden names "<folder>.<base>.<process>.XXXXXX": the saving process's id in
// decimal and six random letters or digits. The caller tries them until one can be created or
// `kAttempts` have failed. The process's id lets a later save tell a temporary that a killed
// save left behind from one that a running save still needs.
class TemporaryNames {
 public:
  static constexpr int kAttempts = 100;

  // `folder` is the folder part of the target with its separator ("" for none); `base` is
  // the target's own name, of which only the first part is kept, so that the temporary name
  // stays within the system's limit for one name; `process` is the saving process's id.
  TemporaryNames(std::string_view folder, std::string_view base, std::uint32_t process);

  std::string next();

  // For a name in the target's folder (without the folder): the id of the process that made
  // it, when it is a name that next() hands out for this target; nothing for any other name.
  std::optional<std::uint32_t> processOf(std::string_view entry) const;

 private:
  std::string folder_;
  std::string prefix_;  // ".<base>."
  std::string process_;
  std::mt19937 random_;
};

}  // namespace platform

// Candidate names for a temporary file beside the file that it is to replace.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace platform {

// Hands out hidden names "<folder>.<base>.XXXXXX" with six random letters; the caller tries
// them until one can be created or `kAttempts` have failed.
class TemporaryNames {
 public:
  static constexpr int kAttempts = 100;

  // `folder` is the folder part of the target with its separator ("" for none); `base` is
  // the target's own name, of which only the first part is kept, so that the temporary name
  // stays within the system's limit for one name.
  TemporaryNames(std::string_view folder, std::string_view base);

  std::string next();

 private:
  std::string prefix_;
  std::mt19937 random_;
};

}  // namespace platform

// The names of the files that a save makes beside the file it saves: its temporaries, which a
// later save may remove when no save holds them, and its backups, which no save ever removes.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace platform {

// Hands out names "<stem><mark>XXXXXX" for one file: six random letters or digits after a
// fixed mark, ".NAME.pru-save." for a temporary and "NAME.pru-backup." for a backup. Where the
// whole name would pass the folder's limit for one name, NAME is cut and followed by "~" and a
// hash of the whole name, so that the names of two files never mix. The caller tries names
// until one can be created or `kAttempts` have failed.
class TemporaryNames {
 public:
  enum class Kind { Temporary, Backup };
  static constexpr int kAttempts = 100;
  // The longest name that most file systems take.
  static constexpr std::size_t kUsualNameLimit = 255;

  // `base` is the saved file's own name (without its folder); `nameLimit` is the longest name
  // that its folder takes, in bytes.
  TemporaryNames(std::string_view base, Kind kind, std::size_t nameLimit = kUsualNameLimit);

  std::string next();

  // Whether a name in the folder is one that next() hands out for this file and kind: the
  // exact mark and six letters or digits; nothing else, however alike.
  bool isOwn(std::string_view entry) const;

 private:
  std::string stem_;  // all but the random letters
  std::mt19937 random_;
};

}  // namespace platform

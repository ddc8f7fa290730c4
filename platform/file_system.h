// Reading a whole file and replacing a file whole: the program's only contact with files.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/save_steps.h"

namespace platform {

// The most that is read from a file whose size is not known before it is read (a device, a
// file of the system's process tables): a longer one fails rather than fill the memory.
inline constexpr std::size_t kUnknownSizeReadLimit = std::size_t{64} << 20;

// The whole content of the file, byte for byte. The name goes to the system exactly as
// given. EFOpenError "Cannot open file %s" with the name when it cannot be opened (missing,
// a folder, a pipe or socket, no permission); EReadError "Stream read error" when reading
// fails, and EReadError "File %s does not end within 64 MiB" for a file of unknown size that
// goes on past kUnknownSizeReadLimit.
std::string readWholeFile(const std::string& name);

// A file being replaced: its new content stands in a temporary file beside it, where it can
// be written, read back and written again, until commit puts the last content in the file's
// place at once. The name is resolved once, at the start: its symbolic links are followed (a
// link stays a link) and every later step works in the folder of the file so found, on the
// file opened there without following links; commit checks that the name still is that file
// and, if not, fails and replaces nothing. The file stays untouched until commit, and
// whenever anything fails; an uncommitted replacement leaves nothing behind, and a commit
// removes the temporaries that saves of the same file left behind and that no save holds.
// Where a new file in its place would not be the same file to its user (a file of several
// names, a folder that takes no new file from us, a sticky folder that keeps another's file,
// an owner, group, mode or extended attributes that the new file cannot be given), the new
// content waits in memory instead and commit writes it into the file itself, after keeping
// the old content whole in a backup (beside the file, or in the user's state folder), which
// it removes once the new content is on disk; a content that the file size limit would cut
// short is refused before the file is touched. A device is written in place by every write,
// and commit does nothing more.
// EFCreateError "Cannot create file %s" with the name when the file cannot be created or
// replaced (a folder, a pipe or socket, a read-only file, a missing folder, a name that
// changed under the save, no room for the backup), EWriteError "Stream write error" when not
// all bytes reach it.
class FileReplacement {
 public:
  explicit FileReplacement(const std::string& name, SaveProbe probe = {});
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The new content becomes exactly these bytes.
  void write(std::string_view bytes);
  // The bytes follow what the new content holds, for a content written piece by piece.
  void append(std::string_view bytes);
  // The new content as written; EFOpenError "Cannot open file %s" when it cannot be read.
  std::string read() const;
  // Puts the new content in the file's place.
  void commit();

 private:
  class Staging;  // each system's own
  std::unique_ptr<Staging> staging_;
};

// Makes the file hold exactly the bytes, whole or not at all: a FileReplacement written once
// and committed.
void replaceFile(const std::string& name, std::string_view bytes);

// Makes a write past the process's file size limit (ulimit -f) fail like one to a full disk,
// with "Stream write error", where the system would otherwise end the process: each program
// that writes files calls it once at start-up. Nothing to do where there is no such limit.
void ignoreFileSizeLimitSignal();

}  // namespace platform

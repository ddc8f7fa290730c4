// The moments of a save at which a test may change the folder (nothing that a save does by
// name after it has resolved the name may be turned onto another file by such a change), and
// the way of the temporary that a test may ask for.
#pragma once

#include <functional>

namespace platform {

enum class SaveStep {
  Resolved,        // the name's links followed, nothing opened yet
  FolderOpened,    // the folder of the resolved file open, the file not yet
  FileOpened,      // the existing file open and looked at
  TemporaryReady,  // the temporary made and given the file's owner, mode and attributes
  TemporaryNamed,  // at commit: the temporary has a name beside the file
  BackupKept,      // at commit, in place: the old text kept whole in the backup
  Checked,         // at commit: the name was checked to be the opened file; next, the
                   // rename or the writing in place
};

// Called at each step of a save; nothing by default.
using SaveStepHook = std::function<void(SaveStep)>;

// What a test may ask of a save: to be called at each step, and to name its temporary from
// the start, as a save does on a file system without unnamed files (Windows always does).
struct SaveProbe {
  SaveStepHook atStep;
  bool namedTemporary = false;
};

}  // namespace platform

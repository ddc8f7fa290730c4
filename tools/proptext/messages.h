// proptext's own texts: what it says about a file beside the reader's messages.
#pragma once

#include <string>
#include <string_view>

namespace proptext {

// A tool that would drop the text after the root block refuses the file (an EParserError).
inline std::string textAfterRootMessage(std::size_t line) {
  return "Text after the end of the root block on line " + std::to_string(line);
}

// check's note for the same text, which the program reads and ignores.
inline std::string textFollowsRootNote(std::size_t line) {
  return "Text follows the root block from line " + std::to_string(line) +
         "; the program ignores it";
}

// After a fault in a file that holds conflict markers.
inline std::string unresolvedConflictNote(std::size_t line) {
  return "The file holds an unresolved conflict from line " + std::to_string(line);
}

// The one line before git's own line diff or merge of a file that does not read: the first
// fault, without its line end.
inline std::string lineDiffNote(std::string_view fault) {
  return "proptext: " + std::string(fault) + "; git's line diff follows";
}
inline std::string lineMergeNote(std::string_view fault) {
  return "proptext: " + std::string(fault) + "; merged by lines with git merge-file";
}

// A file that could not be opened for want of a file descriptor, while no other file was open.
inline constexpr std::string_view kTooManyOpenFiles = "Too many open files";

// When the git that a driver falls back to cannot be run or fails.
inline std::string gitFailedNote(std::string_view command) {
  return "proptext: " + std::string(command) + " did not run to its end";
}

}  // namespace proptext

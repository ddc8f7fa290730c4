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

// The one line before git's own line diff or merge of a file that does not read.
inline std::string lineDiffNote(std::string_view fault) {
  return "proptext: " + std::string(fault) + "; git's line diff follows";
}
inline std::string lineMergeNote(std::string_view fault) {
  return "proptext: " + std::string(fault) + "; merged by lines with git merge-file";
}

inline constexpr std::string_view kCannotRunGit = "proptext: cannot run git: ";

}  // namespace proptext

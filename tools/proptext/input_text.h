// Reading proptext's inputs, and the lines that tell of their faults.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pru/proptext/flat_tree.h>
#include "platform/exception.h"

namespace proptext {

inline constexpr std::string_view kStandardInput = "-";

// The whole content of FILE, or of standard input for "-", byte for byte. A file that cannot
// be opened or read raises EFOpenError "Cannot open file NAME" (or what the platform's
// reading raises).
std::string readInput(const std::string& name);

// The fault as one line: the message alone, or with a name before it, NAME:LINE: MESSAGE where
// the message gives a line, NAME: MESSAGE otherwise.
std::string faultLine(const platform::Exception& fault, std::string_view name, bool named);

// A note on a file that is no fault: the note alone, or NAME: NOTE with a name.
std::string noteLine(std::string_view note, std::string_view name, bool named);

// The refusal of a text whose text after the root block a tool would drop: an EParserError,
// named as the reader's faults are, that the tools tell apart (format exits 2 for it).
class TextAfterRootError : public platform::EParserError {
 public:
  explicit TextAfterRootError(std::string message)
      : EParserError("EParserError", std::move(message)) {}
};

// For a tool that writes a text again or shows what it holds: raises the reader's fault for a
// text that does not read, and EParserError "Text after the end of the root block on line N"
// (a TextAfterRootError) where text follows the root block, which the tool would drop.
void refuseTextAfterRoot(std::string_view text);

// The first of the fault lines, without its line end.
std::string_view firstLine(std::string_view faults);

// Where a text that does not read holds a conflict marker ("<<<<<<<" at the start of a line):
// the note that says so, named as faultLine names, or empty.
std::string conflictNote(std::string_view text, std::string_view name, bool named);

// Whether the text ends in an empty line, as the program's saved files do: it adds a line break
// after the property text. A file written again keeps that line.
bool endsWithEmptyLine(std::string_view text);
inline constexpr std::string_view kEmptyLine = "\r\n";

// An input of diff or merge: the file to read, the name its faults go by, and whether it stands
// for no text at all (git's side of an added or a deleted file).
struct TreeInput {
  std::string file;
  std::string name;
  bool absent = false;
};

// The trees of the inputs, in their order; an empty file also gives an empty tree, which stands
// for no text. Every input that cannot be read adds its fault line, named, to faults.
std::vector<pru::proptext::PropertyTree> readTrees(const std::vector<TreeInput>& inputs,
                                                   std::string& faults);

}  // namespace proptext

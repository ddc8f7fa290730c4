// Reads files as the program does, and standard input as it comes.
#include "tools/proptext/input_text.h"

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include <pru/proptext/messages.h>
#include <pru/proptext/reader.h>

#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "platform/messages.h"
#include "tools/proptext/messages.h"
#include "tools/proptext/output.h"

namespace proptext {
namespace {

constexpr std::string_view kOnLine = pru::proptext::kOnLine;

std::string cannotOpen(const std::string& name) {
  const std::string_view pattern = platform::kCannotOpenFile;
  const std::size_t at = pattern.find("%s");
  std::string message(pattern.substr(0, at));
  message.append(name).append(pattern.substr(at + 2));
  return message;
}

// The whole content of a stream; a stream that fails to read (a folder, say) counts as a file
// that cannot be opened.
std::string readAll(std::FILE* stream, const std::string& name) {
  std::string content;
  char buffer[1 << 16];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) content.append(buffer, count);
  if (std::ferror(stream)) throw platform::EFOpenError(cannotOpen(name));
  return content;
}

// The line that a parser's message ends with ("... on line 12"), or empty.
std::string_view lineOf(const platform::Exception& fault) {
  const std::string_view message = fault.message();
  const std::size_t at = message.rfind(kOnLine);
  if (fault.className() != "EParserError" || at == std::string_view::npos) return {};
  const std::string_view digits = message.substr(at + kOnLine.size());
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return {};
  return digits;
}

}  // namespace

std::string readInput(const std::string& name) {
  if (name == kStandardInput) {
    useBinaryMode(stdin);
    return readAll(stdin, name);
  }
  // As the program reads a file: a pipe is refused, an endless device read only so far.
  return platform::readWholeFile(name);
}

bool endsWithEmptyLine(std::string_view text) {
  if (text.ends_with("\r\n")) {
    text.remove_suffix(2);
  } else if (text.ends_with('\n')) {
    text.remove_suffix(1);
  } else {
    return false;
  }
  return text.ends_with('\n');
}

std::string faultLine(const platform::Exception& fault, std::string_view name, bool named) {
  std::string line;
  // A file that the system would not open for want of descriptors: the cause tells the user
  // more than the program's message, and goes with the file's name, which the message had.
  const std::string_view cause = platform::causeOf(fault);
  if (!cause.empty()) return line.append(name).append(": ").append(cause).append("\n");
  if (named) {
    line.append(name);
    const std::string_view number = lineOf(fault);
    if (!number.empty()) line.append(":").append(number);
    line.append(": ");
  }
  line.append(fault.message()).append("\n");
  return line;
}

std::string noteLine(std::string_view note, std::string_view name, bool named) {
  std::string line;
  if (named) line.append(name).append(": ");
  line.append(note).append("\n");
  return line;
}

std::string_view firstLine(std::string_view faults) {
  return faults.substr(0, faults.find('\n'));
}

std::string conflictNote(std::string_view text, std::string_view name, bool named) {
  constexpr std::string_view kMarker = "<<<<<<<";
  for (std::size_t at = 0, line = 1; at < text.size(); ++line) {
    if (text.substr(at, kMarker.size()) == kMarker) {
      return noteLine(unresolvedConflictNote(line), name, named);
    }
    at = text.find('\n', at);
    if (at == std::string_view::npos) break;
    ++at;
  }
  return {};
}

void refuseTextAfterRoot(std::string_view text) {
  if (const auto after = pru::proptext::textAfterRoot(text)) {
    throw TextAfterRootError(textAfterRootMessage(after->line));
  }
}

std::vector<pru::proptext::PropertyTree> readTrees(const std::vector<TreeInput>& inputs,
                                                   std::string& faults) {
  std::vector<pru::proptext::PropertyTree> trees(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i].absent) continue;
    std::string text;
    try {
      text = readInput(inputs[i].file);
      if (text.empty()) continue;
      // One pass reads the tree and finds where the root block ends; on a fault the text
      // stays here for the note on conflict markers.
      std::optional<pru::proptext::TextAfterRoot> after;
      trees[i] = pru::proptext::readPropertyText(text, after);
      if (after) throw TextAfterRootError(textAfterRootMessage(after->line));
    } catch (const platform::Exception& e) {
      faults += faultLine(e, inputs[i].name, true);
      faults += conflictNote(text, inputs[i].name, true);
    } catch (const std::bad_alloc&) {
      faults += faultLine(platform::EOutOfMemory(), inputs[i].name, true);
    }
  }
  return trees;
}

}  // namespace proptext

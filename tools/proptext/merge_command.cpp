// merge: the three-way merge of property texts to standard output, or, with --git, into ours'
// file as git's merge drivers do; a summary line for each conflict on standard error.
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include <pru/proptext/tree_merge.h>
#include "platform/file_system.h"
#include "tools/proptext/commands.h"
#include "tools/proptext/input_text.h"
#include "tools/proptext/messages.h"
#include "tools/proptext/output.h"
#include "tools/proptext/run_program.h"

namespace proptext {
namespace {

constexpr int kConflicts = 1;
constexpr int kTrouble = 2;
constexpr unsigned kMaxMarkerSize = 1024;
// git merge-file's status: the number of conflicts, up to 127; above, a failure.
constexpr int kMaxConflictCount = 127;

std::vector<TreeInput> inputsOf(const CommandLine& c) {
  const std::vector<std::string>& f = c.files;
  if (!c.git) return {{f[0], f[0]}, {f[1], f[1]}, {f[2], f[2]}};
  // %O %A %B %P: git's temporary files are named by the path they stand for.
  const std::string& path = f[3];
  return {{f[0], path + " (base)"}, {f[1], path + " (ours)"}, {f[2], path + " (theirs)"}};
}

// git passes a placeholder it does not know as it stands: no label then.
bool given(const std::string& argument) {
  return !argument.empty() && !(argument.size() == 2 && argument[0] == '%');
}

// The markers as git asks for them: its size (%L) and its labels (%S %X %Y), where it passes
// them; else ours, base and theirs, seven wide.
pru::proptext::MergeOptions optionsOf(const CommandLine& c) {
  pru::proptext::MergeOptions options;
  options.diff3 = c.diff3;
  const std::vector<std::string>& f = c.files;
  if (!c.git) return options;
  if (f.size() > 4) {
    unsigned size = 0;
    const auto [end, error] = std::from_chars(f[4].data(), f[4].data() + f[4].size(), size);
    if (error == std::errc() && end == f[4].data() + f[4].size() && size > 0 &&
        size <= kMaxMarkerSize) {
      options.markerSize = size;
    }
  }
  if (f.size() > 7) {
    if (given(f[5])) options.baseLabel = f[5];
    if (given(f[6])) options.oursLabel = f[6];
    if (given(f[7])) options.theirsLabel = f[7];
  }
  return options;
}

// git's own merge of the lines, into ours' file, when a side does not read as property text:
// git keeps every side, with the same markers, and the file is unmerged when they conflict.
int lineMerge(const CommandLine& c, const pru::proptext::MergeOptions& options,
              const std::string& faults) {
  writeError(lineMergeNote(firstLine(faults)) + "\n");
  const std::vector<std::string>& f = c.files;
  std::vector<std::string> command = {"git",
                                      "merge-file",
                                      "-L",
                                      options.oursLabel,
                                      "-L",
                                      options.baseLabel,
                                      "-L",
                                      options.theirsLabel,
                                      "--marker-size=" + std::to_string(options.markerSize)};
  if (c.diff3) command.emplace_back("--diff3");
  command.insert(command.end(), {"--", f[1], f[0], f[2]});
  const std::optional<int> status = runProgram(command);
  if (!status || *status > kMaxConflictCount) {
    writeError(gitFailedNote("git merge-file") + "\n");
    return kTrouble;
  }
  return *status == 0 ? 0 : kConflicts;
}

int merge(const CommandLine& c) {
  const pru::proptext::MergeOptions options = optionsOf(c);
  std::string faults;
  const auto trees = readTrees(inputsOf(c), faults);
  if (!faults.empty()) {
    if (c.git) return lineMerge(c, options, faults);
    writeError(faults);
    return kTrouble;
  }
  pru::proptext::MergeResult result =
      pru::proptext::mergeTrees(trees[0], trees[1], trees[2], options);
  // Files as the program saves them end in an empty line: the result does when ours does.
  pru::proptext::TextBuffer& text = result.text;
  if (text.size() > 0 && endsWithEmptyLine(trees[1].source())) {
    text.reserve(text.size() + kEmptyLine.size());
    std::memcpy(text.data() + text.size(), kEmptyLine.data(), kEmptyLine.size());
    text.setSize(text.size() + kEmptyLine.size());
  }
  if (c.git) {
    platform::replaceFile(c.files[1], text.view());
  } else {
    writeOutput(text.view());
  }
  std::string summary;
  for (const pru::proptext::Conflict& conflict : result.conflicts) {
    if (c.git) summary.append(c.files[3]).append(": ");
    summary.append("conflict: ").append(conflict.path).append(": ").append(conflict.reason);
    summary += '\n';
  }
  writeError(summary);
  return result.conflicts.empty() ? 0 : kConflicts;
}

}  // namespace

int runMerge(const CommandLine& c) {
  return runReporting([&] { return merge(c); }, kTrouble);
}

}  // namespace proptext

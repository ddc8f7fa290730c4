// merge: the three-way merge of property texts to standard output, or, with --git, into ours'
// file as git's merge drivers do; a summary line for each conflict on standard error.
#include <cstring>
#include <string>

#include <pru/proptext/tree_merge.h>
#include "platform/file_system.h"
#include "tools/proptext/commands.h"
#include "tools/proptext/input_text.h"
#include "tools/proptext/messages.h"
#include "tools/proptext/output.h"

namespace proptext {
namespace {

constexpr int kConflicts = 1;
constexpr int kTrouble = 2;

std::vector<TreeInput> inputsOf(const CommandLine& c) {
  const std::vector<std::string>& f = c.files;
  if (!c.git) return {{f[0], f[0]}, {f[1], f[1]}, {f[2], f[2]}};
  // %O %A %B %P: git's temporary files are named by the path they stand for.
  const std::string& path = f[3];
  return {{f[0], path + " (base)"}, {f[1], path + " (ours)"}, {f[2], path + " (theirs)"}};
}

int merge(const CommandLine& c) {
  std::string faults;
  const auto trees = readTrees(inputsOf(c), faults);
  if (!faults.empty()) {
    writeError(faults);
    return kTrouble;
  }
  pru::proptext::MergeResult result =
      pru::proptext::mergeTrees(trees[0], trees[1], trees[2], pru::proptext::MergeOptions{c.diff3});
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
    summary.append(kConflict).append(conflict.path).append(": ").append(conflict.reason);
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

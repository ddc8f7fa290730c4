// diff: the changes from one property text to another, one a line, exit status as diff(1)'s;
// or, with --git, git's external diff.
#include <string>

#include <pru/proptext/tree_diff.h>
#include "tools/proptext/commands.h"
#include "tools/proptext/input_text.h"
#include "tools/proptext/messages.h"
#include "tools/proptext/output.h"
#include "tools/proptext/run_program.h"

namespace proptext {
namespace {

constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// git marks the missing side of an added or a deleted file with the mode ".".
constexpr std::string_view kNoMode = ".";

std::vector<TreeInput> inputsOf(const CommandLine& c, std::string& header) {
  const std::vector<std::string>& f = c.files;
  if (!c.git) return {{f[0], f[0]}, {f[1], f[1]}};
  // path old-file old-hex old-mode new-file new-hex new-mode [new-path info]
  const std::string& path = f[0];
  const std::string& newPath = f.size() == 9 ? f[7] : path;
  header = "diff --proptext a/" + path + " b/" + newPath + "\n";
  return {{f[1], "a/" + path, f[3] == kNoMode}, {f[4], "b/" + newPath, f[6] == kNoMode}};
}

// git's own diff of the lines of files that do not read as property text: git must go on to
// the next file, so the status is 0 whatever happens.
int lineDiff(const CommandLine& c, const std::string& faults) {
  writeOutput(lineDiffNote(firstLine(faults)) + "\n");
  const std::vector<std::string>& f = c.files;
  const std::optional<int> status =
      runProgram({"git", "diff", "--no-index", "--no-ext-diff", "--no-textconv", "--", f[1], f[4]});
  if (!status || *status > 1) writeError(gitFailedNote("git diff --no-index") + "\n");
  return 0;
}

int diff(const CommandLine& c) {
  if (c.git && c.files.size() == 1) {
    writeOutput("* Unmerged path " + c.files[0] + "\n");
    return 0;
  }
  std::string header;
  std::string faults;
  const auto trees = readTrees(inputsOf(c, header), faults);
  if (!faults.empty()) {
    if (c.git) return lineDiff(c, faults);
    writeError(faults);
    return kTrouble;
  }
  // The change lines go out as they are found, a piece at a time, so that a diff of many
  // changes holds none of them all.
  constexpr std::size_t kPiece = 1 << 16;
  std::string out;
  bool found = false;
  pru::proptext::diffTrees(trees[0], trees[1], [&](pru::proptext::Change&& change) {
    if (!found) out = header;
    found = true;
    pru::proptext::appendChangeLine(out, change);
    out += '\n';
    if (out.size() >= kPiece) {
      writeOutput(out);
      out.clear();
    }
  });
  writeOutput(out);
  // git takes any other status of its external diff for a failure and stops.
  return !found || c.git ? 0 : kDifferent;
}

}  // namespace

int runDiff(const CommandLine& c) {
  return runReporting([&] { return diff(c); }, kTrouble);
}

}  // namespace proptext

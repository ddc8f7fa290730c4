// The table of proptext's commands: a new command is one row here and its run function.
#include <algorithm>
#include <array>

#include "tools/proptext/commands.h"
#include "tools/proptext/input_text.h"

namespace proptext {
namespace {

bool standardInputOnce(const CommandLine& c) {
  return std::count(c.files.begin(), c.files.end(), kStandardInput) <= 1;
}

bool someFiles(const CommandLine& c) {
  return !c.files.empty() && standardInputOnce(c);
}

bool formatFiles(const CommandLine& c) {
  // A file rewritten in place must be a file.
  return someFiles(c) &&
         !(c.formatMode == FormatMode::InPlace &&
           std::find(c.files.begin(), c.files.end(), kStandardInput) != c.files.end());
}

// The numbers of arguments that git passes to an external diff: the path alone for an
// unmerged path, seven, or nine for a rename or a copy.
bool diffArguments(const CommandLine& c) {
  if (!standardInputOnce(c)) return false;
  const std::size_t n = c.files.size();
  return c.git ? n == 1 || n == 7 || n == 9 : n == 2;
}

// git's merge driver: %O %A %B %P, then perhaps %L, then perhaps %S %X %Y.
bool mergeArguments(const CommandLine& c) {
  if (!standardInputOnce(c)) return false;
  const std::size_t n = c.files.size();
  return c.git ? n == 4 || n == 5 || n == 8 : n == 3;
}

bool oneFile(const CommandLine& c) {
  return c.files.size() == 1;
}

bool noFiles(const CommandLine& c) {
  return c.files.empty();
}

// FILE PATH VALUE, FILE a file that can be replaced.
bool setArguments(const CommandLine& c) {
  return c.files.size() == 3 && c.files[0] != kStandardInput;
}

constexpr std::array kCommands = {
    CommandSpec{"check", kJobsOption | kLiveOption, "proptext check [--live] [--jobs N] FILE...",
                someFiles, runCheckOrLive},
    CommandSpec{"format", kFormatModeOption | kJobsOption,
                "proptext format [-i | --check] [--jobs N] FILE...", formatFiles, runFormat},
    CommandSpec{"diff", kGitOption,
                "proptext diff OLD NEW\n"
                "proptext diff --git PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE",
                diffArguments, runDiff},
    CommandSpec{"merge", kDiff3Option | kGitOption,
                "proptext merge [--diff3] BASE OURS THEIRS\n"
                "proptext merge [--diff3] --git %O %A %B %P [%L [%S %X %Y]]",
                mergeArguments, runMerge},
    CommandSpec{"textconv", 0, "proptext textconv FILE", oneFile, runTextconv},
    CommandSpec{"to-json", 0, "proptext to-json FILE", oneFile, runToJson},
    CommandSpec{"from-json", 0, "proptext from-json FILE", oneFile, runFromJson},
    CommandSpec{"lsp", 0, "proptext lsp", noFiles, runLsp},
    CommandSpec{"set", 0, "proptext set FILE PATH [--] VALUE", setArguments, runSet},
};

}  // namespace

std::span<const CommandSpec> commandTable() {
  return kCommands;
}

}  // namespace proptext

// Reads proptext's command line: options anywhere after the command, "--" before files that
// begin with "-" (and --git before git's arguments), and "-" for standard input at most once.
#include "tools/proptext/command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace proptext {
namespace {

constexpr std::string_view kStandardInput = "-";
constexpr unsigned kMaxJobs = 1024;

// The numbers of arguments that git passes to an external diff: the path alone for an unmerged
// path, seven, or nine for a rename or a copy.
bool isGitDiffCount(std::size_t n) {
  return n == 1 || n == 7 || n == 9;
}
// git's merge driver: %O %A %B %P.
constexpr std::size_t kGitMergeCount = 4;

std::optional<unsigned> jobCount(std::string_view text) {
  unsigned n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n == 0 || n > kMaxJobs) {
    return std::nullopt;
  }
  return n;
}

std::optional<Command> commandOf(std::string_view word) {
  if (word == "check") return Command::Check;
  if (word == "format") return Command::Format;
  if (word == "diff") return Command::Diff;
  if (word == "merge") return Command::Merge;
  if (word == "to-json") return Command::ToJson;
  if (word == "from-json") return Command::FromJson;
  if (word == "lsp") return Command::Lsp;
  return std::nullopt;
}

bool valid(const CommandLine& c) {
  const auto& f = c.files;
  if (std::count(f.begin(), f.end(), kStandardInput) > 1) return false;
  const bool manyFiles = c.command == Command::Check || c.command == Command::Format;
  if (!manyFiles && c.jobs != 0) return false;
  if (c.command != Command::Format && c.formatMode != FormatMode::Print) return false;
  if (c.command != Command::Merge && c.diff3) return false;
  if (c.command != Command::Check && c.live) return false;
  if (manyFiles && c.git) return false;
  switch (c.command) {
    case Command::Check:
      return !f.empty();
    case Command::Format:
      // A file rewritten in place must be a file.
      return !f.empty() && !(c.formatMode == FormatMode::InPlace &&
                             std::find(f.begin(), f.end(), kStandardInput) != f.end());
    case Command::Diff:
      return c.git ? isGitDiffCount(f.size()) : f.size() == 2;
    case Command::Merge:
      return c.git ? f.size() == kGitMergeCount : f.size() == 3;
    case Command::ToJson:
    case Command::FromJson:
      return !c.git && f.size() == 1;
    case Command::Lsp:
      return !c.git && f.empty();
  }
  return false;
}

}  // namespace

const char* const kUsage =
    "usage: proptext check|format [-i|--check] [--jobs N] FILE...   (FILE - is standard input)\n"
    "       proptext check --live FILE...\n"
    "       proptext diff [--git] OLD NEW\n"
    "       proptext merge [--diff3] [--git] BASE OURS THEIRS [PATH]\n"
    "       proptext to-json|from-json FILE\n"
    "       proptext lsp\n";

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv) {
  if (argc < 2) return std::nullopt;
  const std::optional<Command> command = commandOf(argv[1]);
  if (!command) return std::nullopt;
  CommandLine c;
  c.command = *command;
  bool options = true;
  bool formatModeSet = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (!options || a == kStandardInput || a.empty() || a.front() != '-') {
      c.files.emplace_back(a);
      continue;
    }
    if (a == "--") {
      options = false;
    } else if (a == "-i" || a == "--in-place" || a == "--check") {
      if (formatModeSet) return std::nullopt;
      formatModeSet = true;
      c.formatMode = a == "--check" ? FormatMode::Check : FormatMode::InPlace;
    } else if (a == "--git") {
      // git's own arguments follow, whatever they look like.
      c.git = true;
      options = false;
    } else if (a == "--live") {
      c.live = true;
    } else if (a == "--diff3") {
      c.diff3 = true;
    } else if (a == "--jobs" || a == "-j") {
      if (++i == argc) return std::nullopt;
      const auto n = jobCount(argv[i]);
      if (!n) return std::nullopt;
      c.jobs = *n;
    } else if (a.starts_with("--jobs=")) {
      const auto n = jobCount(a.substr(7));
      if (!n) return std::nullopt;
      c.jobs = *n;
    } else {
      return std::nullopt;
    }
  }
  if (!valid(c)) return std::nullopt;
  return c;
}

}  // namespace proptext

// Reads proptext's command line against the table of commands: options anywhere after the
// command, "--" before files that begin with "-" (and --git before git's arguments), and "-"
// for standard input.
#include "tools/proptext/command_line.h"

#include <charconv>
#include <string_view>

#include "tools/proptext/commands.h"
#include "tools/proptext/input_text.h"

namespace proptext {
namespace {

constexpr unsigned kMaxJobs = 1024;

// The whole text must be a decimal number from 1 to kMaxJobs: "8x" stops short of the end, "-1"
// does not parse, and a number too big for unsigned gives an error. Since 0 is refused, one thread
// per core is had only by leaving the option out.
std::optional<unsigned> jobCount(std::string_view text) {
  unsigned n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n == 0 || n > kMaxJobs) {
    return std::nullopt;
  }
  return n;
}

const CommandSpec* commandOf(std::string_view word) {
  for (const CommandSpec& row : commandTable()) {
    if (row.name == word) return &row;
  }
  return nullptr;
}

}  // namespace

std::string usageText() {
  std::string text;
  for (const CommandSpec& row : commandTable()) {
    std::string_view lines = row.usage;
    while (!lines.empty()) {
      const std::size_t end = std::min(lines.find('\n'), lines.size());
      text.append(text.empty() ? "usage: " : "       ").append(lines.substr(0, end)) += '\n';
      // The last line has no newline, so end is already lines.size(); without the min, end + 1
      // would pass the end of the view.
      lines.remove_prefix(std::min(end + 1, lines.size()));
    }
  }
  text.append("FILE - is standard input; proptext --help tells more.\n");
  return text;
}

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv) {
  if (argc < 2) return std::nullopt;
  CommandLine c;
  c.command = commandOf(argv[1]);
  if (c.command == nullptr) return std::nullopt;
  const unsigned takes = c.command->options;
  bool options = true;
  bool formatModeSet = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view a = argv[i];
    // The test for an empty argument must come before front(), which needs a character.
    if (!options || a == kStandardInput || a.empty() || a.front() != '-') {
      c.files.emplace_back(a);
      continue;
    }
    if (a == "--") {
      // Later arguments all count as files, a second "--" too, so set can take the value -5 after
      // it.
      options = false;
    } else if ((takes & kFormatModeOption) && (a == "-i" || a == "--in-place" || a == "--check")) {
      // A second mode is wrong use, even the same one twice.
      if (formatModeSet) return std::nullopt;
      formatModeSet = true;
      c.formatMode = a == "--check" ? FormatMode::Check : FormatMode::InPlace;
    } else if ((takes & kGitOption) && a == "--git") {
      // git's own arguments follow, whatever they look like.
      c.git = true;
      options = false;
    } else if ((takes & kLiveOption) && a == "--live") {
      c.live = true;
    } else if ((takes & kDiff3Option) && a == "--diff3") {
      c.diff3 = true;
    } else if ((takes & kJobsOption) && (a == "--jobs" || a == "-j")) {
      if (++i == argc) return std::nullopt;
      const auto n = jobCount(argv[i]);
      if (!n) return std::nullopt;
      c.jobs = *n;
    } else if ((takes & kJobsOption) && (a.starts_with("--jobs=") || a.starts_with("-j"))) {
      // "-j8" drops two characters and "--jobs=8" seven, leaving "8"; a bare "-j" was taken by the
      // branch above.
      const auto n = jobCount(a.substr(a.starts_with("-j") ? 2 : 7));
      if (!n) return std::nullopt;
      c.jobs = *n;
    } else {
      return std::nullopt;
    }
  }
  // Checked last, as what fits depends on options that may follow the files: "format - -i" is
  // refused like "format -i -".
  if (!c.command->fits(c)) return std::nullopt;
  return c;
}

}  // namespace proptext

// --help and --version, answered alike by every program of Pru.
#include "options/standard_options.h"

#include <cstdio>
#include <string>

#include "pru_version.h"

namespace standard_options {
namespace {

constexpr std::string_view kHelp = "--help";
constexpr std::string_view kVersion = "--version";
constexpr std::string_view kPackage = "Pru";
constexpr const char* kWriteError = "write error";

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

int print(std::string_view program, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // Standard output is buffered, so a full disk may show only at the flush, after fwrite has
  // counted every byte; hence both results must be good.
  if (std::fflush(stdout) == 0 && written) return kSuccess;
  // The precision bounds the name, since a string_view need not end in a NUL.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), kWriteError);
  return kFailure;
}

}  // namespace

std::optional<int> answer(int argc, const char* const* argv, const ProgramInfo& program) {
  // Starts past argv[0]. Arguments match only as a whole, so "--help=x" is passed over and, with
  // no other match, the program goes on.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == kHelp) return print(program.name, std::string(program.help));
    if (argument == kVersion) {
      // For the name "pru" this gives "pru (Pru) ", then PRU_VERSION and a newline.
      return print(program.name, std::string(program.name) + " (" + std::string(kPackage) + ") " +
                                     PRU_VERSION + "\n");
    }
  }
  return std::nullopt;
}

}  // namespace standard_options

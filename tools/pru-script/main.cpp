// pru-script: runs the program on the headless backend, playing its user from a script.
//
//   pru-script [--show N] [SCRIPT | -]
//
// Reads the script from the file, or from standard input when none is given or it is "-",
// prints what the program shows and what the script asks for on standard output, and exits
// with the program's exit code (0 once the script has ended and the window is closed). A
// script that cannot be read, a step that cannot be parsed or carried out, or a wrong
// command line: a message on standard error and exit code 2. See script_parser.h for the
// language.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/pru-script/headless_script_driver.h"
#include "tools/pru-script/script_error.h"
#include "tools/pru-script/script_parser.h"
#include "tools/pru-script/script_runner.h"

namespace {

constexpr std::string_view kProgram = "pru-script";
constexpr std::string_view kUsage = "usage: pru-script [--show N] [SCRIPT | -]";
constexpr std::string_view kCannotOpen = "cannot open ";
constexpr std::string_view kStandardInput = "-";
constexpr int kScriptFault = 2;
// The show request when none is given: normal.
constexpr int kDefaultShowRequest = 1;

struct Options {
  int showRequest = kDefaultShowRequest;
  std::string script{kStandardInput};
};

std::optional<Options> parseOptions(const std::vector<std::string_view>& arguments) {
  Options options;
  bool scriptGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--show") {
      if (i + 1 == arguments.size()) return std::nullopt;
      const std::string_view value = arguments[++i];
      const char* end = value.data() + value.size();
      const auto [ptr, error] = std::from_chars(value.data(), end, options.showRequest);
      if (error != std::errc() || ptr != end) return std::nullopt;
    } else if (argument.size() > 1 && argument.front() == '-') {
      return std::nullopt;
    } else {
      if (scriptGiven) return std::nullopt;
      options.script = std::string(argument);
      scriptGiven = true;
    }
  }
  return options;
}

// The running executable's path as the system reports it, so that the program computes its
// title from this very file's name.
std::string executablePath(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.string();
  return argv0 != nullptr ? argv0 : std::string(kProgram);
}

int fail(std::string_view message) {
  std::cerr << kProgram << ": " << message << '\n';
  return kScriptFault;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::optional<Options> options = parseOptions(arguments);
  if (!options) return fail(kUsage);

  try {
    std::vector<pru_script::Step> steps;
    if (options->script == kStandardInput) {
      steps = pru_script::parseScript(std::cin);
    } else {
      std::ifstream in(options->script, std::ios::binary);
      if (!in) return fail(std::string(kCannotOpen) + options->script);
      steps = pru_script::parseScript(in);
    }

    pru_script::HeadlessScriptDriver driver(executablePath(argc > 0 ? argv[0] : nullptr));
    driver.setShowRequest(options->showRequest);
    pru_script::ScriptRunner runner(driver, std::cout);
    return runner.run(steps);
  } catch (const pru_script::EScriptError& e) {
    std::cout.flush();
    return fail("line " + std::to_string(e.line()) + ": " + e.message());
  }
}

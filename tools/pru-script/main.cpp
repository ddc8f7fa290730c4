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
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "options/standard_options.h"
#include "platform/exception.h"
#include "platform/file_system.h"
#include "tools/pru-script/headless_script_driver.h"
#include "tools/pru-script/help_text.h"
#include "tools/pru-script/messages.h"
#include "tools/pru-script/script_error.h"
#include "tools/pru-script/script_input.h"
#include "tools/pru-script/script_options.h"
#include "tools/pru-script/script_runner.h"

namespace {

using pru_script::kCannotOpen;
using pru_script::kProgram;

constexpr std::string_view kUsage = "usage: pru-script [--show N] [SCRIPT | -]";
constexpr int kScriptFault = 2;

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
  platform::ignoreFileSizeLimitSignal();
  const std::string help = pru_script::helpText(
      kProgram, "Run Pru on the headless backend, playing its user from a script.");
  if (const auto done = standard_options::answer(argc, argv, {kProgram, help})) return *done;
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::optional<pru_script::Options> options = pru_script::parseOptions(arguments);
  if (!options) return fail(kUsage);

  try {
    const std::optional<std::vector<pru_script::Step>> steps =
        pru_script::readScript(options->script);
    if (!steps) return fail(std::string(kCannotOpen) + options->script);

    pru_script::HeadlessScriptDriver driver(executablePath(argc > 0 ? argv[0] : nullptr));
    driver.setShowRequest(options->showRequest);
    pru_script::ScriptRunner runner(driver, std::cout);
    return runner.run(*steps);
  } catch (const pru_script::EScriptError& e) {
    std::cout.flush();
    return fail("line " + std::to_string(e.line()) + ": " + e.message());
  } catch (const std::bad_alloc&) {
    return fail(platform::EOutOfMemory().message());
  }
}

// pru-script-qt: runs the program on the Qt backend with real widgets, playing its user from
// a script, as pru-script does on the headless backend.
//
//   pru-script-qt [--show N] [SCRIPT | -]
//
// Reads the script from the file, or from standard input when none is given or it is "-",
// prints what the program shows and what the script asks for on standard output, and exits
// with the program's exit code (0 once the script has ended and the window is closed). A
// script that cannot be read, a step that cannot be parsed or carried out, a dialog that
// never came to be answered, or a wrong command line: a message on standard error, worded as
// pru-script words it ("pru-script: line 3: ..."), and exit code 2. Without a platform named
// in QT_QPA_PLATFORM it runs on Qt's offscreen platform.
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtGlobal>

#include "backends/qt/qt_application.h"
#include "options/standard_options.h"
#include "platform/exception.h"
#include "platform/file_system.h"
#include "tools/pru-script-qt/qt_notices.h"
#include "tools/pru-script-qt/qt_script_driver.h"
#include "tools/pru-script/help_text.h"
#include "tools/pru-script/messages.h"
#include "tools/pru-script/script_error.h"
#include "tools/pru-script/script_input.h"
#include "tools/pru-script/script_options.h"
#include "tools/pru-script/script_runner.h"

namespace {

using pru_script::kCannotOpen;
using pru_script::kProgram;

// Its messages are pru-script's: the same language, another backend.
constexpr std::string_view kUsage = "usage: pru-script-qt [--show N] [SCRIPT | -]";
constexpr int kScriptFault = 2;
const char* const kPlatformVariable = "QT_QPA_PLATFORM";
const char* const kOffscreen = "offscreen";

int fail(std::string_view message) {
  std::cout.flush();
  std::cerr << kProgram << ": " << message << '\n';
  return kScriptFault;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ignoreFileSizeLimitSignal();
  const std::string help = pru_script::helpText(
      "pru-script-qt",
      "Run Pru on the Qt backend with real widgets, playing its user from a script.");
  if (const auto done = standard_options::answer(argc, argv, {"pru-script-qt", help})) {
    return *done;
  }
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::optional<pru_script::Options> options = pru_script::parseOptions(arguments);
  if (!options) return fail(kUsage);

  try {
    const std::optional<std::vector<pru_script::Step>> steps =
        pru_script::readScript(options->script);
    if (!steps) return fail(std::string(kCannotOpen) + options->script);

    if (qEnvironmentVariableIsEmpty(kPlatformVariable)) qputenv(kPlatformVariable, kOffscreen);
    const pru_script::QtNoticeFilter notices;
    const backends::qt::QtApplication qt(kProgram);
    pru_script::QtScriptDriver driver(std::filesystem::current_path().string());
    driver.setShowRequest(options->showRequest);
    pru_script::ScriptRunner runner(driver, std::cout);
    const int exitCode = runner.run(*steps);
    if (driver.fault()) return fail(*driver.fault());
    return exitCode;
  } catch (const pru_script::EScriptError& e) {
    return fail("line " + std::to_string(e.line()) + ": " + e.message());
  } catch (const std::bad_alloc&) {
    return fail(platform::EOutOfMemory().message());
  }
}

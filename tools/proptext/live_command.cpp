// check --live: each file read onto the program's headless memo or window, its failure printed
// as FILE:LINE: MESSAGE (FILE: MESSAGE where no line is known).
#include <string>

#include "platform/exception.h"
#include "tools/proptext/commands.h"
#include "tools/proptext/file_jobs.h"
#include "tools/proptext/input_text.h"
#include "tools/proptext/live/live_read.h"

namespace proptext {

int runCheckOrLive(const CommandLine& c) {
  return c.live ? runLiveCheck(c) : runCheck(c);
}

int runLiveCheck(const CommandLine& c) {
  // The live objects belong to one application at a time, so the files take turns.
  constexpr unsigned kOneAtATime = 1;
  return runFileJobs(c.files, kOneAtATime, [](const std::string& file, Worker&) {
    FileResult result;
    std::string content;
    try {
      content = readInput(file);
    } catch (const platform::Exception& e) {
      result.err = file + ": " + e.message() + "\n";
      result.failed = true;
      return result;
    }
    if (const auto fault = live::liveReadFault(content)) {
      result.err = file + ":" + (fault->line ? std::to_string(*fault->line) + ":" : "") + " " +
                   fault->message + "\n";
      result.failed = true;
    }
    return result;
  });
}

}  // namespace proptext

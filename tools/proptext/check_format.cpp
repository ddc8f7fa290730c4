// check and format: each file read whole, checked or written again in the writer's layout.
#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "platform/exception.h"
#include "platform/file_system.h"
#include "tools/proptext/commands.h"
#include "tools/proptext/file_jobs.h"
#include "tools/proptext/input_text.h"
#include "tools/proptext/messages.h"
#include "tools/proptext/output.h"

namespace proptext {
namespace {

// What format makes of a file's tree: the text as the writer writes it.
std::string formattedText(const pru::proptext::PropertyTree& tree) {
  return pru::proptext::writePropertyText(tree);
}

// One file: with named, its faults carry its name.
FileResult checkOrFormat(const CommandLine& c, bool check, const std::string& file, bool named,
                         Worker& worker) {
  FileResult result;
  std::string text;
  try {
    text = readInput(file);
    pru::proptext::TextReader& reader = worker.reader;
    if (check) {
      reader.check(text);
      // Text after the root block reads, as the program reads it, but is worth a word.
      if (const auto after = reader.textAfterRoot()) {
        result.err = noteLine(textFollowsRootNote(after->line), file, named);
      }
      return result;
    }
    const pru::proptext::PropertyTree& tree = reader.read(text);
    if (const auto after = reader.textAfterRoot()) {
      throw TextAfterRootError(textAfterRootMessage(after->line));
    }
    if (c.formatMode == FormatMode::Print) {
      // One file goes straight out in pieces, never held whole; the texts of several wait
      // for their turn.
      if (named) {
        result.out = formattedText(tree);
      } else {
        writeOutput(tree);
      }
      return result;
    }
    // --check and --in-place: the file as the program saves it keeps the empty line at its
    // end; a file that is already so is left as it is, its time stamp too.
    std::string formatted = formattedText(tree);
    if (endsWithEmptyLine(tree.source())) formatted += kEmptyLine;
    if (formatted == tree.source()) return result;
    if (c.formatMode == FormatMode::InPlace) {
      platform::replaceFile(file, formatted);
    } else {
      result.out = file + "\n";
      result.failed = true;
    }
  } catch (const TextAfterRootError& e) {
    result.err = faultLine(e, file, named);
    result.failed = true;
    result.refused = true;
  } catch (const platform::Exception& e) {
    const int error = errno;
    result.failed = true;
    if (e.className() == "EFOpenError" && (error == EMFILE || error == ENFILE)) {
      result.noDescriptor = true;
      result.err = noteLine(kTooManyOpenFiles, file, named);
    } else {
      result.err = faultLine(e, file, named) + conflictNote(text, file, named);
    }
  } catch (const std::bad_alloc&) {
    result.err = faultLine(platform::EOutOfMemory(), file, named);
    result.failed = true;
  }
  return result;
}

int runCheckOrFormat(const CommandLine& c, bool check) {
  const bool named = c.files.size() > 1;
  return runFileJobs(c.files, c.jobs, [&](const std::string& file, Worker& worker) {
    return checkOrFormat(c, check, file, named, worker);
  });
}

}  // namespace

int runCheck(const CommandLine& c) {
  return runCheckOrFormat(c, true);
}

int runFormat(const CommandLine& c) {
  return runCheckOrFormat(c, false);
}

}  // namespace proptext

// to-json and from-json: a property text file as JSON, and JSON as the property text the
// writer writes.
#include <new>
#include <string>
#include <utility>

#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "platform/exception.h"
#include "tools/proptext/commands.h"
#include "tools/proptext/input_text.h"
#include "tools/proptext/json/json_form.h"
#include "tools/proptext/output.h"

namespace proptext {
namespace {

constexpr int kFault = 1;
constexpr int kTrouble = 2;

}  // namespace

int runToJson(const CommandLine& c) {
  return runReporting(
      [&] {
        std::string json;
        try {
          std::string text = readInput(c.files.front());
          // As format: text after the root block would be lost, so the file is refused.
          refuseTextAfterRoot(text);
          json = json::toJson(pru::proptext::readPropertyText(std::move(text)));
        } catch (const TextAfterRootError& e) {
          writeError(faultLine(e, c.files.front(), true));
          return kTrouble;
        } catch (const platform::Exception& e) {
          writeError(faultLine(e, c.files.front(), true));
          return kFault;
        }
        writeOutput(json);
        return 0;
      },
      kFault);
}

int runFromJson(const CommandLine& c) {
  return runReporting(
      [&] {
        std::string text;
        try {
          text = pru::proptext::writePropertyText(json::fromJson(readInput(c.files.front())));
          // What the writer writes from a block that the form accepts reads back; should it
          // not, the JSON is refused rather than a text written that the program refuses.
          pru::proptext::checkPropertyText(text);
        } catch (const json::JsonFormError& e) {
          writeError(c.files.front() + ": " + e.what() + "\n");
          return kTrouble;
        } catch (const platform::Exception& e) {
          writeError(c.files.front() + ": " + e.message() + "\n");
          return kTrouble;
        }
        writeOutput(text);
        return 0;
      },
      kTrouble);
}

}  // namespace proptext

// set: one value of a property text file changed in place, for scripts; the rest of the file
// stays byte for byte, the changed line written as Pru writes it.
#include <string>

#include <pru/proptext/editable_text.h>
#include "platform/file_system.h"
#include "tools/proptext/commands.h"
#include "tools/proptext/input_text.h"
#include "tools/proptext/output.h"

namespace proptext {
namespace {

constexpr int kFault = 1;
constexpr int kTrouble = 2;

int set(const CommandLine& c) {
  const std::string& file = c.files[0];
  const std::string& value = c.files[2];
  pru::proptext::Value read;
  try {
    read = pru::proptext::readValue(value);
  } catch (const platform::Exception& e) {
    writeError(faultLine(e, value, true));
    return kFault;
  }
  try {
    pru::proptext::EditableText text(readInput(file));
    text.set(c.files[1], read);
    platform::replaceFile(file, text.text());
    return 0;
  } catch (const platform::Exception& e) {
    writeError(faultLine(e, file, true));
    return kFault;
  }
}

}  // namespace

int runSet(const CommandLine& c) {
  return runReporting([&] { return set(c); }, kTrouble);
}

}  // namespace proptext

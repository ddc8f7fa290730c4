// Fuzz target: the JSON form. Bytes that read as property text go to JSON and back and must
// give the text that format writes; any bytes given to from-json are refused with its own
// message or give a block whose text reads back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "tools/proptext/json/json_form.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

void throughJson(std::string_view bytes) {
  std::string formatted;
  pru::proptext::PropertyTree tree;
  try {
    tree = pru::proptext::readPropertyText(bytes);
    formatted = pru::proptext::writePropertyText(tree);
  } catch (const pru::proptext::Exception&) {
    return;
  }
  const std::string json = proptext::json::toJson(tree);
  std::string back;
  try {
    back = pru::proptext::writePropertyText(proptext::json::fromJson(json));
  } catch (const std::exception& e) {
    fault("from-json refuses what to-json wrote", std::string(e.what()) + "\n" + json);
  }
  if (back != formatted) fault("the round trip differs", json);
}

void fromJson(std::string_view bytes) {
  std::string text;
  try {
    text = pru::proptext::writePropertyText(proptext::json::fromJson(bytes));
  } catch (const proptext::json::JsonFormError&) {
    return;
  } catch (const pru::proptext::EWriteError&) {
    return;  // nested deeper than the writer writes
  }
  try {
    pru::proptext::checkPropertyText(text);
  } catch (const pru::proptext::Exception& e) {
    fault("from-json gave a text that does not read", e.message() + "\n" + text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // JSON begins with "{" (after blanks); property text never does.
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && bytes[first] == '{') {
    fromJson(bytes);
  } else {
    throughJson(bytes);
  }
  return 0;
}

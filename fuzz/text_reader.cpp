// Fuzz target: the reader, the check and the writer on any bytes, and the writer's fixed point.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/exception.h"
#include "streaming/text_reader.h"
#include "streaming/text_writer.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// Reads text that the writer wrote, or aborts; the reader is used again, its arenas kept.
const streaming::PropertyTree& readBack(streaming::TextReader& reader, const std::string& text) {
  try {
    return reader.read(text);
  } catch (const platform::Exception& e) {
    fault("the writer's text does not read back", e.className() + " " + e.message() + "\n" + text);
  }
}

std::string writeOrAbort(const streaming::PropertyTree& tree) {
  try {
    return streaming::writePropertyText(tree);
  } catch (const platform::Exception& e) {
    fault("a tree that was read does not write", e.className() + " " + e.message());
  }
}

// What checking the text alone says: nothing when it is well formed, else the class and
// message of its fault.
std::string checkOutcome(std::string_view text) {
  try {
    streaming::checkPropertyText(text);
    return {};
  } catch (const platform::Exception& e) {
    return e.className() + " " + e.message();
  }
}

}  // namespace

// Any bytes either read as property text or fail with the reader's own two exception classes,
// and checking alone finds the same fault; what reads is written, read again by the same
// reader (its arenas kept) and written again to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string checked = checkOutcome(text);
  streaming::TextReader reader;
  const streaming::PropertyTree* read = nullptr;
  try {
    read = &reader.read(text);
  } catch (const platform::EParserError& e) {
    if (checked != e.className() + " " + e.message())
      fault("checking finds another fault", checked);
    return 0;
  } catch (const platform::EConvertError& e) {
    if (checked != e.className() + " " + e.message())
      fault("checking finds another fault", checked);
    return 0;
  } catch (const platform::Exception& e) {
    fault("unexpected exception class", e.className() + " " + e.message());
  } catch (const std::exception& e) {
    fault("unexpected exception", e.what());
  } catch (...) {
    fault("unexpected exception", "not a std::exception");
  }

  if (!checked.empty()) fault("checking refuses what reads", checked);
  const std::string first = writeOrAbort(*read);
  const std::string second = writeOrAbort(readBack(reader, first));
  if (first != second)
    fault("writing what was read again changes the text", first + "\n----\n" + second);
  return 0;
}

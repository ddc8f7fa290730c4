// Fuzz target: the reader, the check and the writer on any bytes, and the writer's fixed point;
// the writer whole against the writer to a sink, the reader against the reference reader, and
// the first stage's kernels against each other.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "platform/exception.h"
#include "reader/stages.h"
#include "reader/token_index.h"
#include "reference/reference_reader.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// Reads text that the writer wrote, or aborts; the reader is used again, its arenas kept.
const pru::proptext::PropertyTree& readBack(pru::proptext::TextReader& reader,
                                            const std::string& text) {
  try {
    return reader.read(text);
  } catch (const platform::Exception& e) {
    fault("the writer's text does not read back", e.className() + " " + e.message() + "\n" + text);
  }
}

// What the writer hands to a sink, joined.
class JoiningSink final : public pru::proptext::TextSink {
 public:
  void write(std::string_view piece) override { joined.append(piece); }
  std::string joined;
};

// The tree written whole, which must be what it gives a sink in pieces too.
std::string writeOrAbort(const pru::proptext::PropertyTree& tree) {
  try {
    std::string whole = pru::proptext::writePropertyText(tree);
    JoiningSink sink;
    pru::proptext::writePropertyText(tree, sink);
    if (sink.joined != whole) fault("the writer gives a sink other bytes", whole);
    return whole;
  } catch (const platform::Exception& e) {
    fault("a tree that was read does not write", e.className() + " " + e.message());
  }
}

// What a call says: nothing when it succeeds, else the class and message of its fault. Only
// the reader's two exception classes may come out.
template <typename Call>
std::string outcome(Call call) {
  try {
    call();
    return {};
  } catch (const platform::EParserError& e) {
    return e.className() + " " + e.message();
  } catch (const platform::EConvertError& e) {
    return e.className() + " " + e.message();
  } catch (const platform::Exception& e) {
    fault("unexpected exception class", e.className() + " " + e.message());
  } catch (const std::exception& e) {
    fault("unexpected exception", e.what());
  } catch (...) {
    fault("unexpected exception", "not a std::exception");
  }
}

// The same nodes, names and bytes: the trees are equal to the bit.
bool sameTree(const pru::proptext::PropertyTree& a, const pru::proptext::PropertyTree& b) {
  if (a.nodes().size() != b.nodes().size() || a.names() != b.names() || a.bytes() != b.bytes())
    return false;
  for (std::size_t i = 0; i < a.nodes().size(); ++i) {
    if (std::memcmp(&a.nodes()[i], &b.nodes()[i], sizeof(pru::proptext::Node)) != 0) return false;
    if (a.nameOf(i) != b.nameOf(i)) return false;
  }
  return true;
}

// Every token start that a kernel finds in the text, as offsets from its start.
std::vector<std::uint64_t> tokenStarts(std::string_view text, pru::proptext::BlockKernel kernel) {
  pru::proptext::TokenIndex index(kernel);
  index.start(text);
  std::vector<std::uint64_t> starts;
  do {
    index.indexNextChunk();
    for (const std::uint32_t* e = index.entries(); index.base() + *e < index.stop(); ++e)
      starts.push_back(static_cast<std::uint64_t>(index.base() + *e - text.data()));
  } while (!index.finished());
  return starts;
}

// The reader and the check on each kernel with small chunks, so that tokens cross chunks.
void checkStages(std::string_view text, const std::string& referenceOutcome,
                 const pru::proptext::PropertyTree* referenceRead) {
  for (const auto kernel : {pru::proptext::BlockKernel::Portable, pru::proptext::BlockKernel::Sse2,
                            pru::proptext::BlockKernel::Avx2}) {
    if (!pru::proptext::hasBlockKernel(kernel)) continue;
    pru::proptext::TokenIndex index(kernel, 64 * (1 + static_cast<std::size_t>(kernel)));
    const std::string checked = outcome([&] { pru::proptext::checkPropertyText(text, index); });
    pru::proptext::PropertyTree tree;
    const std::string read = outcome([&] { pru::proptext::readPropertyText(text, index, tree); });
    if (checked != referenceOutcome || read != referenceOutcome)
      fault("the reader on small chunks disagrees with the reference reader",
            "check: " + checked + "\nreader: " + read + "\nreference: " + referenceOutcome);
    if (read.empty() && !sameTree(tree, *referenceRead))
      fault("the reader on small chunks builds another tree", std::string(text));
  }
}

void checkKernels(std::string_view text) {
  const std::vector<std::uint64_t> portable =
      tokenStarts(text, pru::proptext::BlockKernel::Portable);
  for (const auto kernel : {pru::proptext::BlockKernel::Sse2, pru::proptext::BlockKernel::Avx2}) {
    if (pru::proptext::hasBlockKernel(kernel) && tokenStarts(text, kernel) != portable)
      fault("the first stage's kernels find other token starts", std::string(text));
  }
}

}  // namespace

// Any bytes either read as property text or fail with the reader's own two exception classes;
// the reference reader gives the same tree or the same fault, and checking alone finds the
// same fault; what reads is written (whole and to a sink alike), read again by the same reader
// (its arenas kept) and written again to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkKernels(text);
  const std::string checked = outcome([&] { pru::proptext::checkPropertyText(text); });
  const std::string referenceChecked =
      outcome([&] { pru::proptext::reference::checkPropertyText(text); });
  pru::proptext::TextReader reader;
  const pru::proptext::PropertyTree* read = nullptr;
  const std::string readOutcome = outcome([&] { read = &reader.read(text); });
  pru::proptext::reference::TextReader referenceReader;
  const pru::proptext::PropertyTree* referenceRead = nullptr;
  const std::string referenceOutcome =
      outcome([&] { referenceRead = &referenceReader.read(text); });

  if (readOutcome != referenceOutcome)
    fault("the reader and the reference reader disagree",
          "reader: " + readOutcome + "\nreference: " + referenceOutcome);
  if (checked != readOutcome)
    fault("checking finds another fault", "check: " + checked + "\nreader: " + readOutcome);
  if (referenceChecked != referenceOutcome)
    fault("the reference check finds another fault", referenceChecked);
  checkStages(text, referenceOutcome, referenceRead);
  if (!readOutcome.empty()) return 0;
  if (!sameTree(*read, *referenceRead))
    fault("the reader and the reference reader build other trees", std::string(text));

  const std::string first = writeOrAbort(*read);
  const std::string second = writeOrAbort(readBack(reader, first));
  if (first != second)
    fault("writing what was read again changes the text", first + "\n----\n" + second);
  return 0;
}

// proptext: checks a property text file ("check"), or writes it again as the writer lays it out
// ("format").
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "platform/exception.h"
#include "platform/file_system.h"
#include "streaming/text_reader.h"
#include "streaming/text_writer.h"
#include "tools/proptext/help_text.h"
#include "tools/standard_options/standard_options.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr const char* kUsage = "usage: proptext check|format FILE   (FILE - is standard input)";
constexpr const char* kCannotOpenFile = "Cannot open file ";
constexpr const char* kStreamWriteError = "Stream write error";
constexpr std::string_view kStandardInput = "-";

constexpr int kFailure = 1;
constexpr int kWrongArguments = 2;

void useBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
  _setmode(_fileno(stream), _O_BINARY);
#endif
}

// The whole content of a stream, byte for byte; a stream that fails to read (a directory,
// say) counts as a file that cannot be opened.
std::string readAll(std::FILE* stream, const std::string& name) {
  std::string content;
  char buffer[1 << 16];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) content.append(buffer, count);
  if (std::ferror(stream)) throw platform::EFOpenError(kCannotOpenFile + name);
  return content;
}

std::string readInput(const std::string& name) {
  if (name == kStandardInput) {
    useBinaryMode(stdin);
    return readAll(stdin, name);
  }
  // As the program reads a file: a pipe is refused, an endless device read only so far.
  return platform::readWholeFile(name);
}

// Standard output as a sink: each piece of the text goes out as soon as it is written.
class StandardOutput final : public streaming::TextSink {
 public:
  StandardOutput() { useBinaryMode(stdout); }
  void write(std::string_view piece) override {
    if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) {
      throw platform::EWriteError(kStreamWriteError);
    }
  }
};

// The text of the tree on standard output, written in pieces, never held whole.
void writeOutput(const streaming::PropertyTree& tree) {
  StandardOutput out;
  streaming::writePropertyText(tree, out);
  if (std::fflush(stdout) != 0) throw platform::EWriteError(kStreamWriteError);
}

// The message exactly as raised, as one line.
int report(const platform::Exception& e) {
  std::fwrite(e.message().data(), 1, e.message().size(), stderr);
  std::fputc('\n', stderr);
  return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto done = standard_options::answer(argc, argv, {"proptext", kProptextHelp})) {
    return *done;
  }
  const std::string_view command = argc == 3 ? argv[1] : "";
  const bool format = command == "format";
  if (!format && command != "check") {
    std::fprintf(stderr, "%s\n", kUsage);
    return kWrongArguments;
  }
  try {
    std::string text = readInput(argv[2]);
    if (!format) {
      streaming::checkPropertyText(text);
      return 0;
    }
    writeOutput(streaming::readPropertyText(std::move(text)));
    return 0;
  } catch (const platform::Exception& e) {
    return report(e);
  } catch (const std::bad_alloc&) {
    return report(platform::EOutOfMemory());
  }
}

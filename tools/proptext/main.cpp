// proptext: checks a property text file ("check"), or writes it again as the writer lays it out
// ("format").
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/exception.h"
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

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void useBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
  _setmode(_fileno(stream), _O_BINARY);
#endif
}

// The whole content of a stream, byte for byte; a stream that fails to read (a directory,
// say) counts as a file that cannot be opened.
std::string readAll(std::FILE* stream, const std::string& name, std::size_t expected = 0) {
  std::string content;
  content.reserve(expected);  // the file's size, so that the text is held once, not regrown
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
  const File file(std::fopen(name.c_str(), "rb"));
  if (!file) throw platform::EFOpenError(kCannotOpenFile + name);
  std::error_code error;
  const std::uintmax_t size =
      std::filesystem::is_regular_file(name, error) ? std::filesystem::file_size(name, error) : 0;
  return readAll(file.get(), name, error ? 0 : static_cast<std::size_t>(size));
}

void writeOutput(const std::string& text) {
  useBinaryMode(stdout);
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw platform::EWriteError(kStreamWriteError);
  }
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
    writeOutput(streaming::writePropertyText(streaming::readPropertyText(std::move(text))));
    return 0;
  } catch (const platform::Exception& e) {
    // The message exactly as raised, as one line.
    std::fwrite(e.message().data(), 1, e.message().size(), stderr);
    std::fputc('\n', stderr);
    return kFailure;
  }
}

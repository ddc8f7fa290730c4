// Writes and flushes standard output, and raises when that fails.
#include "tools/proptext/output.h"

#include <new>
#include <string>

#include <pru/proptext/writer.h>
#include "platform/exception.h"
#include "platform/messages.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace proptext {

// Text mode on Windows would write each LF as CR LF, so a frame's Content-Length, counted before
// the conversion, would be too small.
void useBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
  _setmode(_fileno(stream), _O_BINARY);
#endif
}

void writeOutput(std::string_view bytes) {
  useBinaryMode(stdout);
  // fwrite may only fill the stream's buffer, so a full disk can show first at the flush; empty
  // bytes pass, as 0 equals 0.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    throw platform::EWriteError(std::string(platform::kStreamWriteError));
  }
}

namespace {

// Standard output as a sink: each piece of the text goes out as soon as it is written.
class StandardOutput final : public pru::proptext::TextSink {
 public:
  StandardOutput() { useBinaryMode(stdout); }
  void write(std::string_view piece) override {
    if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) {
      throw platform::EWriteError(std::string(platform::kStreamWriteError));
    }
  }
};

}  // namespace

void writeOutput(const pru::proptext::PropertyTree& tree) {
  StandardOutput out;
  pru::proptext::writePropertyText(tree, out);
  // Catches a failure on the bytes still buffered after the last piece; pieces already sent stay
  // sent.
  if (std::fflush(stdout) != 0)
    throw platform::EWriteError(std::string(platform::kStreamWriteError));
}

// Results are ignored, so a failing standard error neither throws out of runReporting's handlers
// nor changes the exit status.
void writeError(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

// Exceptions of other types pass through to the caller. merge gives 2 as trouble, which keeps 1
// for conflicts.
int runReporting(const std::function<int()>& command, int trouble) {
  try {
    return command();
  } catch (const platform::Exception& e) {
    writeError(e.message() + "\n");
  } catch (const std::bad_alloc&) {
    writeError(platform::EOutOfMemory().message() + "\n");
  }
  return trouble;
}

}  // namespace proptext

// Fuzz target: any bytes read onto the live window and memo, as the program reads a file. Every
// failure is one of the platform's exceptions with a message; a text that breaks the format
// changes nothing; and whatever the readings left, the memo and the window save a text that
// reads back onto each without failure and without change.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "backends/headless/headless_backend.h"
#include "comp/pru.h"
#include "funciones/funciones.h"
#include "platform/application.h"
#include "platform/exception.h"

namespace {

// One input in this many is read through a file, as the open commands read it; the rest go
// straight to TextoAComponente, so that a run is not bound by the file syncs of saving.
constexpr unsigned kThroughFileOneIn = 16;

[[noreturn]] void fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// A folder of its own for the files, removed at exit.
class FileFolder {
 public:
  FileFolder() {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/live_reader.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fault("cannot create a folder", pattern);
    path_ = pattern;
  }
  ~FileFolder() {
    ::unlink(file().c_str());
    ::rmdir(path_.c_str());
  }
  FileFolder(const FileFolder&) = delete;
  FileFolder& operator=(const FileFolder&) = delete;

  std::string file() const { return path_ + "/file.txt"; }

 private:
  std::string path_;
};

const FileFolder& folder() {
  static const FileFolder instance;
  return instance;
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) fault("cannot write", path);
}

// The window's pixels-per-inch line, which the scale check of a reading may set to the
// screen's by design: a window file with no TextHeight line leaves the file's value, which the
// next save writes together with the live text height.
constexpr std::string_view kPixelsPerInchLine = "  PixelsPerInch = ";
// The tab order line of a component on the window. A reading that fails runs no completion, so
// a control that a nested block of it created stands last, keeping the value its block gave;
// the next reading of a window file re-sorts the controls by their kept values, once.
constexpr std::string_view kNestedTabOrderLine = "    TabOrder = ";

// The text without what a reading may change by design: its header line (the window takes a
// new name with every reading, and so does a memo named like a form), the window's pixels per
// inch, and, when `tabOrderMaySettle`, the tab order of the window's components.
std::string comparable(std::string_view text, bool tabOrderMaySettle) {
  std::string kept;
  std::size_t at = text.find('\n');
  while (at != std::string_view::npos && ++at < text.size()) {
    const std::size_t next = text.find('\n', at);
    const std::string_view line =
        text.substr(at, next == std::string_view::npos ? next : next - at + 1);
    const bool settles = tabOrderMaySettle && line.rfind(kNestedTabOrderLine, 0) == 0;
    if (line.rfind(kPixelsPerInchLine, 0) != 0 && !settles) kept += line;
    at = next;
  }
  return kept;
}

// The window's own block: what the save with the cut keeps, though cut at the first nested
// header rather than at the first line that holds the word. Reading the nested blocks
// again would fail by design, since the window owns their components already.
std::string ownBlock(const std::string& text) {
  std::size_t at = text.find('\n') + 1;
  while (at < text.size()) {
    const std::string_view line = std::string_view(text).substr(at);
    if (line.rfind("  object ", 0) == 0 || line.rfind("  inherited ", 0) == 0 ||
        line.rfind("  inline ", 0) == 0) {
      return text.substr(0, at) + "end\r\n";
    }
    const std::size_t next = text.find('\n', at);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return text;
}

bool changesNothingByDesign(const platform::Exception& e) {
  // The format's own failures, and an empty file's, come before anything is applied.
  return e.className() == "EParserError" || e.className() == "EConvertError" ||
         e.className() == "EStringListError";
}

// Reads the input onto the component; a failure must be a platform exception with a
// message, and one that comes before anything is applied must have changed nothing. Whether
// the reading failed after it had begun to apply the text.
bool readOnto(platform::TComponent& component, std::string_view text, bool throughFile) {
  const std::string before = funciones::ComponenteATexto(component);
  try {
    if (throughFile) {
      writeFile(folder().file(), text);
      funciones::LeerComponente(component, folder().file());
    } else {
      funciones::TextoAComponente(component, text);
    }
  } catch (const platform::Exception& e) {
    if (e.message().empty()) fault("a failure without a message", e.className());
    if (changesNothingByDesign(e)) {
      if (funciones::ComponenteATexto(component) != before) {
        fault("a refused text changed the object", e.className() + " " + e.message());
      }
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    fault("a failure that is not the platform's", e.what());
  } catch (...) {
    fault("a failure that is not the platform's", "not a std::exception");
  }
  return false;
}

// The component's saved text must read back onto it without failure and without change (but
// for the settling of the tab order, when allowed).
void savesAndReadsBack(platform::TComponent& component, bool cut, bool throughFile,
                       bool tabOrderMaySettle = false) {
  std::string saved = funciones::ComponenteATexto(component);
  try {
    if (throughFile) {
      funciones::GrabarComponente(component, folder().file(), !cut);
      funciones::LeerComponente(component, folder().file());
    } else {
      funciones::TextoAComponente(component, cut ? ownBlock(saved) : saved);
    }
  } catch (const platform::Exception& e) {
    fault("a saved text does not read back",
          e.className() + " " + e.message() + "\n" + (cut ? ownBlock(saved) : saved));
  }
  const std::string again = funciones::ComponenteATexto(component);
  if (comparable(again, tabOrderMaySettle) != comparable(saved, tabOrderMaySettle)) {
    fault("reading a saved text back changes the object", saved + "\n----\n" + again);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool throughFile = size > 0 && data[size - 1] % kThroughFileOneIn == 0;

  // A fresh window for every input, created as at start-up.
  backends::headless::HeadlessBackend backend;
  platform::TApplication application(backend);
  const std::unique_ptr<TPru> window = createPru();
  window->SetVisible(true);

  const bool windowReadingFailed = readOnto(*window, text, throughFile);
  readOnto(*window->Memo1, text, throughFile);

  savesAndReadsBack(*window->Memo1, false, throughFile);
  if (windowReadingFailed) savesAndReadsBack(*window, true, throughFile, true);
  savesAndReadsBack(*window, true, throughFile);
  return 0;
}

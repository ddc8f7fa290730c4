// Saving and reading the live memo and window at growing sizes, on the headless backend and,
// when it is built, on the Qt backend (offscreen): the cost per line (per block) at each
// size, the fitted complexity, and the peak heap of a large memo load.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "bench/support/allocation_count.h"
#include "bench/support/bench_file.h"
#include "comp/pru.h"
#include "funciones/funciones.h"
#include "platform/application.h"
#include "platform/memo.h"

#ifdef PRU_BENCH_QT
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QString>

#include "backends/qt/memo_peer.h"
#include "backends/qt/qt_application.h"
#include "backends/qt/qt_backend.h"
#endif

namespace {

enum class Backend { Headless, Qt };

// The program's window on one backend, made as at start-up and shown. One at a time: the
// application is the process's one.
class Session {
 public:
  explicit Session(Backend kind) : kind_(kind) {
    if (kind == Backend::Headless) {
      backend_ = std::make_unique<backends::headless::HeadlessBackend>();
    } else {
#ifdef PRU_BENCH_QT
      qtApplication_ = std::make_unique<backends::qt::QtApplication>();
      backend_ = std::make_unique<backends::qt::QtBackend>();
#endif
    }
    application_ = std::make_unique<platform::TApplication>(*backend_);
    window_ = createPru();
    window_->SetVisible(true);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    window_.reset();
    application_.reset();
    backend_.reset();
  }

  Backend kind() const {
    return kind_;
  }
  TPru& window() const {
    return *window_;
  }
  // A new window in place of the old one, as at start-up.
  void renewWindow() {
    window_.reset();
    window_ = createPru();
    window_->SetVisible(true);
  }

 private:
  Backend kind_;
#ifdef PRU_BENCH_QT
  std::unique_ptr<backends::qt::QtApplication> qtApplication_;
#endif
  std::unique_ptr<platform::native::Backend> backend_;
  std::unique_ptr<platform::TApplication> application_;
  std::unique_ptr<TPru> window_;
};

// The session of the benchmark that runs; main ends it before the toolkit's own statics go.
std::unique_ptr<Session>& currentSession() {
  static std::unique_ptr<Session> session;
  return session;
}

Session& sessionOf(Backend kind) {
  std::unique_ptr<Session>& session = currentSession();
  if (!session || session->kind() != kind) {
    session.reset();
    session = std::make_unique<Session>(kind);
  }
  return *session;
}

using bench_support::BenchFile;

// Wide enough that no line of 45 characters wraps.
constexpr int kWideMemo = 4000;

// The memo's line i: 45 characters.
std::string memoLine(std::int64_t i) {
  std::string line = "Line " + std::to_string(i) + " of the memo, with some text";
  line.resize(45, '.');
  return line;
}

// The memo holds `count` lines of 45 characters.
platform::TMemo& memoWithLines(Session& session, std::int64_t count) {
  platform::TMemo& memo = *session.window().Memo1;
  memo.SetWidth(kWideMemo);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) lines.push_back(memoLine(i));
  memo.Lines().SetStrings(std::move(lines));
  return memo;
}

void perItem(benchmark::State& state, const char* name) {
  state.SetComplexityN(state.range(0));
  state.counters[name] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each save lays the memo out anew: its width changes by a pixel before it.
void saveMemoText(benchmark::State& state, Backend kind) {
  Session& session = sessionOf(kind);
  platform::TMemo& memo = memoWithLines(session, state.range(0));
  int width = kWideMemo;
  for (auto _ : state) {
    memo.SetWidth(width ^= 1);
    benchmark::DoNotOptimize(funciones::ComponenteATexto(memo));
  }
  perItem(state, "per_line");
}

void saveMemoFile(benchmark::State& state, Backend kind) {
  Session& session = sessionOf(kind);
  platform::TMemo& memo = memoWithLines(session, state.range(0));
  BenchFile file("memo.txt");
  int width = kWideMemo;
  for (auto _ : state) {
    memo.SetWidth(width ^= 1);
    funciones::GrabarComponente(memo, file.path(), true);
  }
  perItem(state, "per_line");
}

void readMemoFile(benchmark::State& state, Backend kind) {
  Session& session = sessionOf(kind);
  platform::TMemo& memo = memoWithLines(session, state.range(0));
  BenchFile file("memo.txt");
  funciones::GrabarComponente(memo, file.path(), true);
  for (auto _ : state) funciones::LeerComponente(memo, file.path());
  perItem(state, "per_line");
}

// Lines appended one by one, the count read after each, as a loop that fills the memo does.
void appendMemoLines(benchmark::State& state, Backend kind) {
  Session& session = sessionOf(kind);
  platform::TMemo& memo = memoWithLines(session, 0);
  const std::string line(45, 'x');
  for (auto _ : state) {
    state.PauseTiming();
    memo.Lines().Clear();
    benchmark::DoNotOptimize(memo.Lines().Count());
    state.ResumeTiming();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      memo.Lines().Add(line);
      benchmark::DoNotOptimize(memo.Lines().Count());
    }
  }
  perItem(state, "per_line");
}

// Lines deleted one by one from the front of an N-line memo, the count read after each.
void deleteMemoLines(benchmark::State& state, Backend kind) {
  Session& session = sessionOf(kind);
  platform::TMemo& memo = memoWithLines(session, 0);
  const std::vector<std::string> lines(static_cast<std::size_t>(state.range(0)),
                                       std::string(45, 'x'));
  for (auto _ : state) {
    state.PauseTiming();
    memo.Lines().SetStrings(lines);
    benchmark::DoNotOptimize(memo.Lines().Count());
    state.ResumeTiming();
    while (memo.Lines().Count() > 0) memo.Lines().Delete(0);
  }
  perItem(state, "per_line");
}

// The peak heap of loading a memo file of about 100 MB onto an empty memo, per byte of the
// file: the line list, the text, the tree and the memo's own text as they overlap.
void memoLoadPeak(benchmark::State& state) {
  Session& session = sessionOf(Backend::Headless);
  platform::TMemo& memo = memoWithLines(session, state.range(0));
  BenchFile file("memo.txt");
  funciones::GrabarComponente(memo, file.path(), true);
  std::int64_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    memo.Lines().Clear();
    state.ResumeTiming();
    const bench_support::AllocationMeasurement measurement;
    funciones::LeerComponente(memo, file.path());
    peak = measurement.peakBytes();
  }
  state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
  state.counters["peak_bytes_per_input_byte"] =
      static_cast<double>(peak) / static_cast<double>(file.size());
}

// The peak heap of saving a memo of about 50 MB of text after a change of its width, per byte
// of its text: the memo's own text and lines count, as they stand in memory beside what the
// save adds (the lines laid out anew, the tree, the text on its way to the file).
void memoSavePeak(benchmark::State& state) {
  Session& session = sessionOf(Backend::Headless);
  BenchFile file("memo.txt");
  std::int64_t peak = 0;
  int width = kWideMemo;
  for (auto _ : state) {
    state.PauseTiming();
    // The text before goes now, not while the measurement is open: emptied, a string would
    // keep its memory until the next text takes its place.
    session.window().Memo1->SetText(std::string(64, '.'));
    const bench_support::AllocationMeasurement measurement;
    platform::TMemo& memo = memoWithLines(session, state.range(0));
    memo.SetWidth(width ^= 1);
    measurement.restartPeak();
    state.ResumeTiming();
    funciones::GrabarComponente(memo, file.path(), true);
    peak = measurement.peakBytes();
  }
  const auto textBytes = static_cast<double>(session.window().Memo1->Text().size());
  state.counters["text_MB"] = textBytes / 1e6;
  state.counters["peak_bytes_per_text_byte"] = static_cast<double>(peak) / textBytes;
}

// A window file with `count` nested blocks of new buttons.
void writeWindowFile(const BenchFile& file, std::int64_t count) {
  std::string text =
      "object Pru: TPru\r\n  Left = 362\r\n  Top = 189\r\n  PixelsPerInch = 96\r\n"
      "  TextHeight = 13\r\n";
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i + 7);
    text += "  object Button" + n + ": TButton\r\n    Left = 8\r\n    Top = 190\r\n" +
            "    Caption = 'Boton " + n + "'\r\n    TabOrder = " + std::to_string(i % 7) +
            "\r\n  end\r\n";
  }
  text += "end\r\n";
  std::FILE* out = std::fopen(file.path().c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}

// Read onto a window as at start-up.
void readWindowFile(benchmark::State& state, Backend kind) {
  Session& session = sessionOf(kind);
  BenchFile file("window.txt");
  writeWindowFile(file, state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    session.renewWindow();
    state.ResumeTiming();
    funciones::LeerComponente(session.window(), file.path());
  }
  session.renewWindow();
  perItem(state, "per_block");
}

#ifdef PRU_BENCH_QT
// Read onto the shown window, and the window's events until it shows what it read: Qt lays
// out, polishes and paints the new controls only then.
void readAndShowWindowFile(benchmark::State& state) {
  Session& session = sessionOf(Backend::Qt);
  BenchFile file("window.txt");
  writeWindowFile(file, state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    session.renewWindow();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    state.ResumeTiming();
    funciones::LeerComponente(session.window(), file.path());
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  session.renewWindow();
  perItem(state, "per_block");
}
#endif

// The window that a file with `count` nested blocks made, saved with its blocks cut out.
void saveWindowFile(benchmark::State& state) {
  Session& session = sessionOf(Backend::Headless);
  BenchFile file("window.txt");
  writeWindowFile(file, state.range(0));
  funciones::LeerComponente(session.window(), file.path());
  for (auto _ : state) funciones::GrabarComponente(session.window(), file.path(), false);
  session.renewWindow();
  perItem(state, "per_block");
}

#ifdef PRU_BENCH_QT
// The most resident memory that a step adds, as the system counts it, so that what the
// toolkit takes with malloc counts too: memory freed before is handed back first, and the
// process's high-water mark is reset (writing 5 to /proc/self/clear_refs) to where it stands.
class ResidentPeak {
 public:
  ResidentPeak() {
    ::malloc_trim(0);
    before_ = statusKilobytes("VmRSS:");
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
    reset.flush();
    valid_ = reset.good() && before_ > 0;
  }
  // Nothing when the system does not tell.
  std::optional<double> bytes() const {
    if (!valid_) return std::nullopt;
    return static_cast<double>(statusKilobytes("VmHWM:") - before_) * 1024;
  }

 private:
  static std::int64_t statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    std::int64_t kilobytes = 0;
    while (status >> name) {
      if (name == field && status >> kilobytes) return kilobytes;
      status.ignore(1 << 10, '\n');
    }
    return 0;
  }

  std::int64_t before_ = 0;
  bool valid_ = false;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Qt's own floor and the memo beside it, on the same text of `count` lines of 45 characters:
// QPlainTextEdit::setPlainText of the text in an editor set up as the memo's (its font, size
// and wrapping), then the memo's load of its file and the memo's save after a change of
// width. Each reports its seconds and its resident peak per byte of the file, the floor's
// with the text that it is given.
void memoAgainstFloor(benchmark::State& state) {
  Session& session = sessionOf(Backend::Qt);
  const std::int64_t count = state.range(0);
  platform::TMemo& memo = memoWithLines(session, count);
  BenchFile file("memo.txt");
  BenchFile saved("memo-saved.txt");
  funciones::GrabarComponente(memo, file.path(), true);
  memo.Lines().Clear();
  QPlainTextEdit& editor = *dynamic_cast<backends::qt::QtMemoPeer&>(*memo.memoPeer()).editor();
  std::map<std::string, double> measured;
  for (auto _ : state) {
    {
      QPlainTextEdit floor(editor.parentWidget());
      floor.setGeometry(editor.geometry());
      floor.setFont(editor.font());
      floor.setLineWrapMode(editor.lineWrapMode());
      floor.setWordWrapMode(editor.wordWrapMode());
      floor.setHorizontalScrollBarPolicy(editor.horizontalScrollBarPolicy());
      floor.setVerticalScrollBarPolicy(editor.verticalScrollBarPolicy());
      floor.show();
      const ResidentPeak peak;
      QString text;
      text.reserve(static_cast<qsizetype>(count) * 46);
      for (std::int64_t i = 0; i < count; ++i) {
        text += QString::fromLatin1(memoLine(i));
        text += u'\n';
      }
      const auto start = std::chrono::steady_clock::now();
      floor.setPlainText(text);
      measured["floor_s"] = secondsSince(start);
      if (const auto bytes = peak.bytes()) measured["floor_peak"] = *bytes;
    }
    {
      const ResidentPeak peak;
      const auto start = std::chrono::steady_clock::now();
      funciones::LeerComponente(memo, file.path());
      measured["load_s"] = secondsSince(start);
      if (const auto bytes = peak.bytes()) measured["load_peak"] = *bytes;
    }
    {
      memo.SetWidth(kWideMemo + 1);
      const ResidentPeak peak;
      const auto start = std::chrono::steady_clock::now();
      funciones::GrabarComponente(memo, saved.path(), true);
      measured["save_s"] = secondsSince(start);
      if (const auto bytes = peak.bytes()) measured["save_peak"] = *bytes;
    }
    state.SetIterationTime(measured["load_s"]);
    memo.Lines().Clear();
  }
  const auto fileBytes = static_cast<double>(file.size());
  state.counters["file_MB"] = fileBytes / 1e6;
  for (const char* step : {"floor", "load", "save"}) {
    const std::string name = step;
    state.counters[name + "_s"] = measured[name + "_s"];
    if (measured.count(name + "_peak") != 0) {
      state.counters[name + "_peak_per_file_byte"] = measured[name + "_peak"] / fileBytes;
    }
  }
}
#endif

BENCHMARK_CAPTURE(saveMemoText, headless, Backend::Headless)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity();
BENCHMARK_CAPTURE(saveMemoFile, headless, Backend::Headless)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity();
BENCHMARK_CAPTURE(readMemoFile, headless, Backend::Headless)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity();
BENCHMARK_CAPTURE(appendMemoLines, headless, Backend::Headless)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity();
BENCHMARK_CAPTURE(deleteMemoLines, headless, Backend::Headless)
    ->Arg(1024)
    ->Arg(8192)
    ->Arg(65536)
    ->Complexity();
BENCHMARK_CAPTURE(readWindowFile, headless, Backend::Headless)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity();
BENCHMARK(saveWindowFile)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(memoLoadPeak)->Arg(2000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(memoSavePeak)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

#ifdef PRU_BENCH_QT
BENCHMARK_CAPTURE(saveMemoText, qt, Backend::Qt)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity();
BENCHMARK_CAPTURE(saveMemoFile, qt, Backend::Qt)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity();
BENCHMARK_CAPTURE(readMemoFile, qt, Backend::Qt)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity();
BENCHMARK_CAPTURE(appendMemoLines, qt, Backend::Qt)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity();
BENCHMARK_CAPTURE(deleteMemoLines, qt, Backend::Qt)->Arg(1024)->Arg(8192)->Arg(65536)->Complexity();
BENCHMARK_CAPTURE(readWindowFile, qt, Backend::Qt)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity();
// Twice as many blocks take about twice as long: reading blocks onto the Qt window is linear.
BENCHMARK(readAndShowWindowFile)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(memoAgainstFloor)
    ->Arg(2000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

// A console reporter that also keeps each row's counters, for the ratios printed at the end.
class CounterReporter : public benchmark::ConsoleReporter {
 public:
  // In colour on a terminal only.
  CounterReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      for (const auto& [name, counter] : run.counters) {
        counters_[run.benchmark_name() + " " + name] = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::optional<double> counter(const std::string& row, const std::string& name) const {
    const auto it = counters_.find(row + " " + name);
    if (it == counters_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, double> counters_;
};

// The ratios that the targets name, from this run.
void printRatios(const CounterReporter& rows) {
  std::printf("\nRatios in this run:\n");
  if (const auto peak =
          rows.counter("memoSavePeak/1000000/iterations:1", "peak_bytes_per_text_byte")) {
    std::printf("  memo save peak, headless, per byte of its text       %5.2f   (target 3)\n",
                *peak);
  }
  for (const char* backend : {"headless", "qt"}) {
    const std::string row = std::string("deleteMemoLines/") + backend + "/";
    const auto small = rows.counter(row + "1024", "per_line");
    const auto large = rows.counter(row + "65536", "per_line");
    if (small && large) {
      std::printf("  delete per line, 65536 / 1024 lines, %-8s         %5.2f   (target 2)\n",
                  backend, *large / *small);
    }
  }
  const auto tenThousand = rows.counter("readAndShowWindowFile/10000", "per_block");
  const auto twentyThousand = rows.counter("readAndShowWindowFile/20000", "per_block");
  if (tenThousand && twentyThousand) {
    std::printf("  Qt window read and shown, 20000 / 10000 blocks        %5.2f   (target 2.5)\n",
                2 * *twentyThousand / *tenThousand);
  }
  const std::string floorRow = "memoAgainstFloor/2000000/iterations:1/manual_time";
  const auto floorSeconds = rows.counter(floorRow, "floor_s");
  const auto floorPeak = rows.counter(floorRow, "floor_peak_per_file_byte");
  for (const char* step : {"load", "save"}) {
    const auto seconds = rows.counter(floorRow, std::string(step) + "_s");
    const auto peak = rows.counter(floorRow, std::string(step) + "_peak_per_file_byte");
    if (floorSeconds && seconds) {
      std::printf("  Qt memo %s time / setPlainText                    %5.2f   (target 1.3)\n",
                  step, *seconds / *floorSeconds);
    }
    if (floorPeak && peak) {
      std::printf("  Qt memo %s peak / setPlainText peak               %5.2f   (target 1.3)\n",
                  step, *peak / *floorPeak);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef PRU_BENCH_QT
  // The Qt rows need no display.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CounterReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios(reporter);
  currentSession().reset();
  benchmark::Shutdown();
  return 0;
}

// Saving and reading the live memo and window at growing sizes, on the headless backend and,
// when it is built, on the Qt backend (offscreen): the cost per line (per block) at each
// size, the fitted complexity, and the peak heap of a large memo load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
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

// The memo holds `count` lines of 45 characters.
platform::TMemo& memoWithLines(Session& session, std::int64_t count) {
  platform::TMemo& memo = *session.window().Memo1;
  memo.SetWidth(kWideMemo);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    std::string line = "Line " + std::to_string(i) + " of the memo, with some text";
    line.resize(45, '.');
    lines.push_back(std::move(line));
  }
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
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Complexity();
BENCHMARK_CAPTURE(readWindowFile, headless, Backend::Headless)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity();
BENCHMARK(saveWindowFile)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(memoLoadPeak)->Arg(2000000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
BENCHMARK_CAPTURE(deleteMemoLines, qt, Backend::Qt)
    ->RangeMultiplier(4)
    ->Range(256, 4096)
    ->Complexity();
BENCHMARK_CAPTURE(readWindowFile, qt, Backend::Qt)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity();
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef PRU_BENCH_QT
  // The Qt rows need no display.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  currentSession().reset();
  benchmark::Shutdown();
  return 0;
}

// The language server's diagnostics of a 50 MB document against check on the same bytes: the
// diagnostics of an open document, and of one just opened or replaced (its text copied into a
// document first), each as a ratio to check's time. The live reading is not included.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <pru/proptext/reader.h>
#include "bench/support/generated_corpus.h"
#include "tools/proptext/lsp/diagnostics.h"
#include "tools/proptext/lsp/document.h"

namespace {

// 50u << 20 is 50 × 1,048,576 = 52,428,800 bytes, the size asked of the generator; the rates use
// the size of the text it returns.
constexpr std::size_t kDocumentBytes = 50u << 20;

// Generated on the first call and kept until exit, so the rows all work on the same bytes.
const std::string& corpus() {
  static const std::string text = bench_support::generateCorpus(kDocumentBytes).text;
  return text;
}

void BM_Check(benchmark::State& state) {
  const std::string& text = corpus();
  for (auto _ : state) pru::proptext::checkPropertyText(text);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

void BM_LspDiagnostics(benchmark::State& state) {
  // Made before the loop, so the copy into the document stays out of this row's time.
  const proptext::lsp::Document document(corpus());
  for (auto _ : state) {
    const auto faults = proptext::lsp::faultsOf(document, false);
    // The row stands for a text without faults; if one is found it is reported as an error.
    if (!faults.empty()) state.SkipWithError("the corpus has faults");
    benchmark::DoNotOptimize(faults);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus().size()));
}
BENCHMARK(BM_LspDiagnostics)->Unit(benchmark::kMillisecond);

void BM_LspDiagnosticsOfANewText(benchmark::State& state) {
  for (auto _ : state) {
    // Made anew in each iteration, so both the copy and the document's destruction are timed.
    const proptext::lsp::Document document(corpus());
    benchmark::DoNotOptimize(proptext::lsp::faultsOf(document, false));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus().size()));
}
BENCHMARK(BM_LspDiagnosticsOfANewText)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregate rows, such as the mean of repetitions, are passed over; with repetitions, the
      // last one's time stays.
      if (run.run_type != Run::RT_Iteration) continue;
      // Time per iteration in the row's own unit. All three rows use milliseconds, so the unit
      // cancels in the ratios: 60 ms against 40 ms gives 1.50.
      const double t = run.GetAdjustedRealTime();
      const std::string name = run.benchmark_name();
      if (name == "BM_Check") check_ = t;
      if (name == "BM_LspDiagnostics") open_ = t;
      if (name == "BM_LspDiagnosticsOfANewText") fresh_ = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Stays 0 when a filter leaves BM_Check out; nothing is then divided or printed.
    if (check_ > 0) {
      std::printf("\ndiagnostics / check: %.2f (open document), %.2f (a new text, copied in)\n",
                  open_ / check_, fresh_ / check_);
    }
  }

 private:
  double check_ = 0, open_ = 0, fresh_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // The library calls the reporter's Finalize after the last row, which prints the ratios.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

// Benchmarks the reader's two stages: the first stage alone, the check and the reader, against
// the reference reader (today's one-pass reader), simdjson and RapidJSON, on equal content.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if PRU_HAVE_SIMDJSON
#include <simdjson.h>
#endif

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/reader.h>
#include "bench/support/generated_corpus.h"
#include "bench/support/json_form.h"
#include "bench/support/window_corpus.h"
#include "reader/stages.h"
#include "reader/token_index.h"
#include "reference/reference_reader.h"

namespace {

// Measures how fast property texts are indexed, checked and read, beside a reference reader and
// two JSON parsers. main builds two corpora, each held as property texts and as JSON of the same
// trees, and refuses to go on unless both readers agree on them. It then registers the same rows
// for each corpus, runs them, and prints ratios of their best rates. Row names of the form "BM_" +
// row + "/" + corpus tie the registration, the reporter's maps and the ratio table together, so a
// row renamed in one place drops out of the ratios. The rows hold pointers into main's locals,
// which must outlive the run.
constexpr std::size_t kGeneratedBytes = std::size_t{64} << 20;
// These are sizes asked of the generators in binary units: 32 << 20 is 33,554,432 bytes, which the
// ratio printout, dividing by 1e6, would show as 33.6 MB.
constexpr std::size_t kWindowBytes = std::size_t{32} << 20;

// One corpus as property texts and as the same trees in JSON. Every row counts the bytes of the
// property texts, whatever it reads, so that the rates of one corpus compare on equal content.
struct Corpus {
  // Ends each row's name and begins the corpus's context keys, so it must differ between corpora.
  const char* name = "";
  std::vector<std::string> texts;
  std::vector<std::string> json;
#if PRU_HAVE_SIMDJSON
  // simdjson reads a little past the end of its input, so it needs strings with spare room behind
  // them; these are copies made before timing, so no row pays for the padding.
  std::vector<simdjson::padded_string> paddedJson;
#endif
  std::size_t textBytes = 0;
  std::size_t jsonBytes = 0;
};

void addJson(Corpus& corpus, std::string json) {
  corpus.jsonBytes += json.size();
#if PRU_HAVE_SIMDJSON
  // Copies the string, so it has to come before the move below, which gives the characters away.
  corpus.paddedJson.emplace_back(json);
#endif
  corpus.json.push_back(std::move(json));
}

Corpus generatedCorpus() {
  Corpus corpus;
  corpus.name = "generated";
  bench_support::GeneratedCorpus generated = bench_support::generateCorpus(kGeneratedBytes);
  addJson(corpus, bench_support::toJson(generated.tree));
  // The size is taken before the text is moved from, after which it would no longer be reliable.
  corpus.textBytes = generated.text.size();
  corpus.texts.push_back(std::move(generated.text));
  return corpus;
}

Corpus windowCorpus() {
  Corpus corpus;
  corpus.name = "windows";
  bench_support::WindowCorpus windows = bench_support::generateWindowFiles(kWindowBytes);
  for (const auto& tree : windows.trees) addJson(corpus, bench_support::toJson(tree));
  corpus.textBytes = windows.totalBytes;
  corpus.texts = std::move(windows.texts);
  return corpus;
}

// Call it after the timing loop, when state.iterations() is the number of passes made. With 60 MB
// of text, 90 MB of JSON and 10 passes in one second, a JSON row gets 600 MB/s as its common rate
// and 900 MB/s as its own.
void setRates(benchmark::State& state, const Corpus& corpus, std::size_t ownBytes) {
  // Both factors are widened before multiplying: 64 MiB times 100 passes is about 6.7e9, too much
  // for 32 bits.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(corpus.textBytes));
  state.counters["own_bytes_per_second"] =
      benchmark::Counter(static_cast<double>(ownBytes) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// ---------------------------------------------------------------------------------------------
// The rows.

// The first stage over every text, chunk by chunk, its index read by nothing.
void firstStage(benchmark::State& state, const Corpus& corpus, pru::proptext::BlockKernel kernel) {
  // One index serves all texts and passes; start() turns it to the next text.
  pru::proptext::TokenIndex index(kernel);
  std::size_t entries = 0;
  for (auto _ : state) {
    // Reset in each pass, so that the count after the loop is that of one pass, however many were
    // made.
    entries = 0;
    for (const std::string& text : corpus.texts) {
      index.start(text);
      // The end is asked for only after a chunk has been indexed, so even an empty text goes
      // through indexNextChunk() once.
      do {
        index.indexNextChunk();
        entries += index.size();
        benchmark::DoNotOptimize(index.entries());
      } while (!index.finished());
    }
    // Together with DoNotOptimize on the entries, this makes the compiler treat the index's memory
    // as read, so its writes can't be dropped.
    benchmark::ClobberMemory();
  }
  setRates(state, corpus, corpus.textBytes);
  // A plain counter, not a rate: 250 entries over 1000 bytes give 0.25.
  state.counters["starts_per_byte"] =
      static_cast<double>(entries) / static_cast<double>(corpus.textBytes);
}

void referenceCheck(benchmark::State& state, const Corpus& corpus) {
  for (auto _ : state) {
    for (const std::string& text : corpus.texts) pru::proptext::reference::checkPropertyText(text);
  }
  setRates(state, corpus, corpus.textBytes);
}

void referenceRead(benchmark::State& state, const Corpus& corpus) {
  // Made outside the loop, as in readTree, so that neither reader's construction is timed and the
  // two rows compare alike.
  pru::proptext::reference::TextReader reader;
  for (auto _ : state) {
    for (const std::string& text : corpus.texts) benchmark::DoNotOptimize(reader.read(text).root());
  }
  setRates(state, corpus, corpus.textBytes);
}

void check(benchmark::State& state, const Corpus& corpus) {
  // Handed to every call, so the timed loop doesn't construct an index for each text.
  pru::proptext::TokenIndex index;
  for (auto _ : state) {
    for (const std::string& text : corpus.texts) pru::proptext::checkPropertyText(text, index);
  }
  setRates(state, corpus, corpus.textBytes);
}

void readTree(benchmark::State& state, const Corpus& corpus) {
  pru::proptext::TextReader reader;
  for (auto _ : state) {
    for (const std::string& text : corpus.texts) benchmark::DoNotOptimize(reader.read(text).root());
  }
  setRates(state, corpus, corpus.textBytes);
}

void rapidJsonParse(benchmark::State& state, const Corpus& corpus) {
  for (auto _ : state) {
    for (const std::string& json : corpus.json) {
      // Built and destroyed inside the timed loop, so this row also pays for making and freeing
      // the document, unlike the simdjson row with its lasting parser.
      rapidjson::Document document;
      document.Parse(json.c_str(), json.size());
      benchmark::DoNotOptimize(document.HasParseError());
    }
  }
  setRates(state, corpus, corpus.jsonBytes);
}

#if PRU_HAVE_SIMDJSON
// The parser is made once, before any row runs, and has parsed every document already: a
// program that reads many documents keeps one parser, whose buffers then need no growing.
void simdjsonParse(benchmark::State& state, const Corpus& corpus, simdjson::dom::parser& parser) {
  for (auto _ : state) {
    for (const simdjson::padded_string& json : corpus.paddedJson) {
      simdjson::dom::element root;
      if (parser.parse(json).get(root) != simdjson::SUCCESS) {
        // The return skips setRates, and the reporter ignores runs with an error, so the row has
        // no rate and its ratios are left out.
        state.SkipWithError("simdjson does not parse the JSON form");
        return;
      }
      benchmark::DoNotOptimize(root);
    }
  }
  setRates(state, corpus, corpus.jsonBytes);
}
#endif

// ---------------------------------------------------------------------------------------------
// The best rate of each row over its repetitions: on a machine shared with other work, noise
// only ever adds time, so the fastest repetition is the closest to what the code costs. Run
// with repetitions and random interleaving, so that each row's repetitions are spread over the
// whole run and meet the same noise.
class BestRateReporter : public benchmark::ConsoleReporter {
 public:
  // Repetitions of 900, 1000 and 950 MB/s leave a best of 1000 and a count of 3. Aggregates don't
  // enter the maps, so a row reported only by its aggregates has no rate here.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("bytes_per_second");
      if (run.error_occurred || run.run_type != Run::RT_Iteration || it == run.counters.end())
        continue;
      // A new entry starts at 0, so the first rate replaces it. The key is the function name
      // alone, without the "/min_time:" part that MinTime adds to the full name, which is why
      // printRatios can look up the plain name.
      double& best = best_[run.run_name.function_name];
      best = std::max(best, it->second.value);
      ++repetitions_[run.run_name.function_name];
    }
    // Shown: the aggregates where there are any, else the run.
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate) shown.push_back(run);
    }
    ConsoleReporter::ReportRuns(shown.empty() ? runs : shown);
  }

  std::optional<double> rate(const std::string& name) const {
    const auto it = best_.find(name);
    if (it == best_.end()) return std::nullopt;
    return it->second;
  }
  int repetitions(const std::string& name) const {
    const auto it = repetitions_.find(name);
    return it == repetitions_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> best_;
  std::map<std::string, int> repetitions_;
};

// ---------------------------------------------------------------------------------------------
// Before anything is measured: the reader gives the reference reader's trees, and the JSON parses.

bool sameTree(const pru::proptext::PropertyTree& a, const pru::proptext::PropertyTree& b) {
  // Equal node counts are settled first, so the loop can index both trees with one i.
  if (a.nodes().size() != b.nodes().size() || a.names() != b.names() || a.bytes() != b.bytes())
    return false;
  for (std::size_t i = 0; i < a.nodes().size(); ++i) {
    // Compares every byte of a node, padding included if there is any, so a change to Node that
    // leaves bytes unset would make equal trees differ here.
    if (std::memcmp(&a.nodes()[i], &b.nodes()[i], sizeof(pru::proptext::Node)) != 0) return false;
  }
  return true;
}

bool readsAsTheReference(const Corpus& corpus) {
  // Each reader is reused over all texts, as in the timed rows, so anything it carried over from
  // one text to the next would show up as a differing tree.
  pru::proptext::TextReader reader;
  pru::proptext::reference::TextReader reference;
  for (const std::string& text : corpus.texts) {
    if (!sameTree(reader.read(text), reference.read(text))) return false;
  }
  for (const std::string& json : corpus.json) {
    rapidjson::Document document;
    if (document.Parse(json.c_str(), json.size()).HasParseError()) return false;
  }
  return true;
}

// The ratios of speeds on equal content (the same corpus), from each row's best repetition.
void printRatios(const BestRateReporter& rates, const std::vector<const Corpus*>& corpora) {
  struct Ratio {
    const char* what;
    const char* ours;
    const char* theirs;
    double target;
  };
  // The second and third columns are row names as main registers them, less "BM_". A target of 0
  // means the ratio is printed without a verdict. A target of 0.4 against the first stage lets the
  // whole job take 2.5 times as long as that stage alone.
  constexpr Ratio kRatios[] = {
      {"check / today's check", "Check", "TodayCheck", 1.3},
      {"reader / today's reader", "Read", "TodayRead", 1.2},
      {"check / simdjson DOM (parser made once)", "Check", "Simdjson", 1.0},
      {"reader / simdjson DOM (parser made once)", "Read", "Simdjson", 0.8},
      {"check / first stage", "Check", "FirstStage", 0.4},
      {"reader / first stage", "Read", "FirstStage", 0.4},
      {"today's check / simdjson DOM", "TodayCheck", "Simdjson", 0},
      {"today's reader / simdjson DOM", "TodayRead", "Simdjson", 0},
      {"check / RapidJSON Parse", "Check", "RapidJson", 0},
      {"reader / RapidJSON Parse", "Read", "RapidJson", 0},
      {"first stage SSE2 / AVX2", "FirstStageSse2", "FirstStage", 0},
  };
  // The count comes from the first corpus's Check row and stands for all rows; it is 0 if a filter
  // left that row out.
  std::printf(
      "\nSpeed ratios on equal content (the same corpus), best of %d repetitions of each row:\n",
      rates.repetitions(std::string("BM_Check/") + corpora.front()->name));
  for (const Corpus* corpus : corpora) {
    std::printf("  %s corpus (%zu property texts, %.1f MB; JSON %.1f MB)\n", corpus->name,
                corpus->texts.size(), static_cast<double>(corpus->textBytes) / 1e6,
                static_cast<double>(corpus->jsonBytes) / 1e6);
    for (const Ratio& r : kRatios) {
      const std::string suffix = std::string("/") + corpus->name;
      const std::optional<double> ours = rates.rate(std::string("BM_") + r.ours + suffix);
      const std::optional<double> theirs = rates.rate(std::string("BM_") + r.theirs + suffix);
      // Rows that were filtered out, failed or weren't built, such as simdjson's, have no rate, so
      // their ratios are passed over.
      if (!ours || !theirs) continue;
      const double ratio = *ours / *theirs;
      std::printf("    %-40s %5.2f", r.what, ratio);
      if (r.target > 0 && ratio >= r.target) std::printf("   (target %.1f: met)", r.target);
      // The unrounded ratio decides. 1.17 against 1.3 is missed by 10 %, while 1.296 prints as
      // 1.30 and is still missed, by 0 %.
      if (r.target > 0 && ratio < r.target) {
        std::printf("   (target %.1f: missed by %.0f %%)", r.target, 100 * (1 - ratio / r.target));
      }
      std::printf("\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken its own flags out of argv, so whatever is left is a mistake, caught
  // before the corpora are built.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const Corpus generated = generatedCorpus();
  const Corpus windows = windowCorpus();
  const std::vector<const Corpus*> corpora = {&generated, &windows};
  for (const Corpus* corpus : corpora) {
    if (!readsAsTheReference(*corpus)) {
      std::fprintf(stderr, "the %s corpus does not read as the reference reads it\n", corpus->name);
      return 1;
    }
    benchmark::AddCustomContext(std::string(corpus->name) + "_property_text_bytes",
                                std::to_string(corpus->textBytes));
    benchmark::AddCustomContext(std::string(corpus->name) + "_json_bytes",
                                std::to_string(corpus->jsonBytes));
  }
  benchmark::AddCustomContext(
      "first_stage_kernel",
      pru::proptext::bestBlockKernel() == pru::proptext::BlockKernel::Avx2 ? "AVX2" : "SSE2");

#if PRU_HAVE_SIMDJSON
  // Declared here because the Simdjson rows capture it by reference and run only later; parsing
  // every document now grows its buffers outside the timing.
  simdjson::dom::parser parser;
  for (const Corpus* corpus : corpora) {
    for (const simdjson::padded_string& json : corpus->paddedJson) {
      simdjson::dom::element root;
      if (parser.parse(json).get(root) != simdjson::SUCCESS) {
        std::fprintf(stderr, "simdjson does not parse the JSON form of the %s corpus\n",
                     corpus->name);
        return 1;
      }
    }
  }
#endif

  for (const Corpus* corpus : corpora) {
    // Captures the corpus pointer by value, since the loop variable is gone by the time the
    // benchmarks run.
    const auto reg = [corpus](const char* name, auto run) {
      benchmark::RegisterBenchmark((std::string("BM_") + name + "/" + corpus->name).c_str(),
                                   [run, corpus](benchmark::State& state) { run(state, *corpus); })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.5);
    };
    reg("FirstStage", [](benchmark::State& state, const Corpus& c) {
      firstStage(state, c, pru::proptext::bestBlockKernel());
    });
    // Fixed to SSE2, whereas the row above takes the best kernel; where that is SSE2 too, both
    // rows run the same code and their ratio should be near 1.
    reg("FirstStageSse2", [](benchmark::State& state, const Corpus& c) {
      firstStage(state, c, pru::proptext::BlockKernel::Sse2);
    });
    reg("TodayCheck", referenceCheck);
    reg("TodayRead", referenceRead);
    reg("Check", check);
    reg("Read", readTree);
#if PRU_HAVE_SIMDJSON
    reg("Simdjson",
        [&parser](benchmark::State& state, const Corpus& c) { simdjsonParse(state, c, parser); });
#endif
    reg("RapidJson", rapidJsonParse);
  }

  BestRateReporter reporter;
  // Runs the registered rows and fills the reporter, so the ratios can only be printed afterwards.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios(reporter, corpora);
  benchmark::Shutdown();
  return 0;
}

// Benchmarks the property text reader and writer against RapidJSON and simdjson on the same
// content.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#if PRU_HAVE_SIMDJSON
#include <simdjson.h>
#endif

#include "bench/rate_reporter.h"
#include "bench/support/allocation_count.h"
#include "bench/support/generated_corpus.h"
#include "bench/support/json_form.h"
#include "streaming/property_tree.h"
#include "streaming/text_reader.h"
#include "streaming/text_writer.h"
#include "streaming/tree.h"

namespace {

using bench_support::AllocationMeasurement;

using streaming::ObjectBlock;
using streaming::PropertyLine;
using streaming::Value;

constexpr std::size_t kMinTextBytes = std::size_t{64} << 20;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// ---------------------------------------------------------------------------------------------
// Everything the benchmarks read, built once before any of them runs.

struct Corpus {
  ObjectBlock tree;              // the generated tree, in the nested form
  streaming::PropertyTree flat;  // the same tree as the component writer builds it
  std::string text;              // the tree as property text
  std::string json;              // the tree as JSON
  rapidjson::Document document;
#if PRU_HAVE_SIMDJSON
  simdjson::padded_string paddedJson;
#endif
};

void build(Corpus& corpus) {
  bench_support::GeneratedCorpus generated = bench_support::generateCorpus(kMinTextBytes);
  corpus.tree = std::move(generated.tree);
  corpus.text = std::move(generated.text);
  corpus.flat = streaming::toTree(corpus.tree);
  corpus.json = bench_support::toJson(corpus.tree);
  corpus.document.Parse(corpus.json.c_str(), corpus.json.size());
#if PRU_HAVE_SIMDJSON
  corpus.paddedJson = simdjson::padded_string(corpus.json);
#endif
}

// ---------------------------------------------------------------------------------------------
// The benchmarks. Each reports the bytes of its own text, so that MB/s compare.

void setBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes));
}

// A fresh reader each time: its tree's arenas are new memory, as RapidJSON's fresh document.
void propertyTextRead(benchmark::State& state, const Corpus& corpus) {
  // One read measured for memory before the timed ones: the peak of the bytes in use during
  // the read, the finished tree included, and what the tree alone keeps.
  std::int64_t peakBytes = 0;
  std::int64_t treeBytes = 0;
  {
    const AllocationMeasurement measurement;
    {
      streaming::TextReader reader;
      benchmark::DoNotOptimize(reader.read(corpus.text).root());
      treeBytes = measurement.currentBytes();
    }
    peakBytes = measurement.peakBytes();
  }
  for (auto _ : state) {
    streaming::TextReader reader;
    benchmark::DoNotOptimize(reader.read(corpus.text).root());
  }
  setBytes(state, corpus.text.size());
  const auto input = static_cast<double>(corpus.text.size());
  state.counters["peak_bytes_per_input_byte"] = static_cast<double>(peakBytes) / input;
  state.counters["tree_bytes_per_input_byte"] = static_cast<double>(treeBytes) / input;
}

// One reader for every read: the arenas of the last tree are used again.
void propertyTextReadReused(benchmark::State& state, const Corpus& corpus) {
  streaming::TextReader reader;
  for (auto _ : state) benchmark::DoNotOptimize(reader.read(corpus.text).root());
  setBytes(state, corpus.text.size());
}

// What proptext check does with the text: reads it, building nothing.
void propertyTextCheck(benchmark::State& state, const Corpus& corpus) {
  std::int64_t peakBytes = 0;
  {
    const AllocationMeasurement measurement;
    streaming::checkPropertyText(corpus.text);
    peakBytes = measurement.peakBytes();
  }
  for (auto _ : state) streaming::checkPropertyText(corpus.text);
  setBytes(state, corpus.text.size());
  state.counters["peak_bytes_per_input_byte"] =
      static_cast<double>(peakBytes) / static_cast<double>(corpus.text.size());
}

void propertyTextWrite(benchmark::State& state, const Corpus& corpus) {
  for (auto _ : state) {
    std::string text = streaming::writePropertyText(corpus.flat);
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  setBytes(state, corpus.text.size());
}

// Into one buffer, which grows without zeroing and keeps its memory from one text to the next.
void propertyTextWriteReused(benchmark::State& state, const Corpus& corpus) {
  streaming::TextBuffer text;
  for (auto _ : state) {
    text.clear();
    streaming::appendPropertyText(text, corpus.flat);
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  setBytes(state, corpus.text.size());
}

void rapidJsonParse(benchmark::State& state, const Corpus& corpus) {
  std::size_t domBytes = 0;
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(corpus.json.c_str(), corpus.json.size());
    benchmark::DoNotOptimize(document.HasParseError());
    domBytes = document.GetAllocator().Capacity();
  }
  setBytes(state, corpus.json.size());
  // What the DOM's memory pool holds, to set beside the reader's tree.
  state.counters["dom_bytes_per_input_byte"] =
      static_cast<double>(domBytes) / static_cast<double>(corpus.json.size());
}

// Parsing in place writes into the text, so each iteration parses a fresh copy, made untimed.
void rapidJsonParseInsitu(benchmark::State& state, const Corpus& corpus) {
  std::string copy;
  for (auto _ : state) {
    state.PauseTiming();
    copy = corpus.json;
    state.ResumeTiming();
    rapidjson::Document document;
    document.ParseInsitu(copy.data());
    benchmark::DoNotOptimize(document.HasParseError());
  }
  setBytes(state, corpus.json.size());
}

void rapidJsonWrite(benchmark::State& state, const Corpus& corpus) {
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    corpus.document.Accept(json);
    benchmark::DoNotOptimize(buffer.GetString());
    benchmark::ClobberMemory();
  }
  setBytes(state, corpus.json.size());
}

void rapidJsonWriteReused(benchmark::State& state, const Corpus& corpus) {
  rapidjson::StringBuffer buffer;
  for (auto _ : state) {
    buffer.Clear();
    JsonWriter json(buffer);
    corpus.document.Accept(json);
    benchmark::DoNotOptimize(buffer.GetString());
    benchmark::ClobberMemory();
  }
  setBytes(state, corpus.json.size());
}

#if PRU_HAVE_SIMDJSON
void simdjsonParse(benchmark::State& state, const Corpus& corpus) {
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(corpus.paddedJson).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("simdjson does not parse the generated JSON");
      break;
    }
    benchmark::DoNotOptimize(root);
  }
  setBytes(state, corpus.json.size());
}
#endif

// The ratios of the rows that the targets name, from the medians of this run when it repeats.
void printRatios(const RateReporter& rates) {
  struct Ratio {
    const char* what;
    const char* ours;
    const char* theirs;
    double target;
  };
  constexpr Ratio kRatios[] = {
      {"reader (fresh) / RapidJSON Parse (fresh)", "BM_PropertyTextRead", "BM_RapidJsonParse", 1.5},
      {"reader (reused) / RapidJSON Parse (fresh)", "BM_PropertyTextReadReused",
       "BM_RapidJsonParse", 0},
      {"reader (fresh) / RapidJSON ParseInsitu", "BM_PropertyTextRead", "BM_RapidJsonParseInsitu",
       0},
      {"reader (reused) / simdjson DOM (reused)", "BM_PropertyTextReadReused", "BM_SimdjsonParse",
       0},
      {"check / RapidJSON Parse", "BM_PropertyTextCheck", "BM_RapidJsonParse", 3},
      {"writer (fresh) / RapidJSON Writer (fresh)", "BM_PropertyTextWrite", "BM_RapidJsonWrite",
       1.5},
      {"writer (reused) / RapidJSON Writer (reused)", "BM_PropertyTextWriteReused",
       "BM_RapidJsonWriteReused", 1.5},
  };
  std::printf("\nRatios of MB/s in this run (each side on its own text):\n");
  for (const Ratio& r : kRatios) {
    const std::optional<double> ours = rates.rate(r.ours);
    const std::optional<double> theirs = rates.rate(r.theirs);
    if (!ours || !theirs) continue;
    std::printf("  %-46s %5.2f", r.what, *ours / *theirs);
    if (r.target > 0) std::printf("   (target %.1f)", r.target);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  Corpus corpus;
  build(corpus);
  // The comparison means something only if the text reads back as the tree it came from and
  // RapidJSON takes the JSON.
  if (streaming::toBlock(streaming::readPropertyText(std::string_view(corpus.text))) !=
      corpus.tree) {
    std::fputs("the generated property text does not read back as its tree\n", stderr);
    return 1;
  }
  if (corpus.document.HasParseError()) {
    std::fputs("RapidJSON does not parse the generated JSON\n", stderr);
    return 1;
  }
  benchmark::AddCustomContext("property_text_bytes", std::to_string(corpus.text.size()));
  benchmark::AddCustomContext("json_bytes", std::to_string(corpus.json.size()));
  benchmark::AddCustomContext("object_blocks",
                              std::to_string(bench_support::countBlocks(corpus.tree)));

  const auto reg = [&corpus](const char* name, void (*run)(benchmark::State&, const Corpus&)) {
    benchmark::RegisterBenchmark(name,
                                 [run, &corpus](benchmark::State& state) { run(state, corpus); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
  };
  reg("BM_PropertyTextRead", propertyTextRead);
  reg("BM_PropertyTextReadReused", propertyTextReadReused);
  reg("BM_PropertyTextCheck", propertyTextCheck);
  reg("BM_RapidJsonParse", rapidJsonParse);
  reg("BM_RapidJsonParseInsitu", rapidJsonParseInsitu);
#if PRU_HAVE_SIMDJSON
  reg("BM_SimdjsonParse", simdjsonParse);
#endif
  reg("BM_PropertyTextWrite", propertyTextWrite);
  reg("BM_PropertyTextWriteReused", propertyTextWriteReused);
  reg("BM_RapidJsonWrite", rapidJsonWrite);
  reg("BM_RapidJsonWriteReused", rapidJsonWriteReused);

  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios(reporter);
  benchmark::Shutdown();
  return 0;
}

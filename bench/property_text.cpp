// Benchmarks the property text reader and writer against RapidJSON and simdjson on the same
// content: the generated corpus, many window-shaped files, and one memo's lines.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if PRU_HAVE_SIMDJSON
#include <simdjson.h>
#endif

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>
#include "bench/rate_reporter.h"
#include "bench/support/allocation_count.h"
#include "bench/support/generated_corpus.h"
#include "bench/support/json_form.h"
#include "bench/support/memo_corpus.h"
#include "bench/support/window_corpus.h"

namespace {

using bench_support::AllocationMeasurement;

constexpr std::size_t kMinTextBytes = std::size_t{64} << 20;
constexpr std::size_t kMinWindowBytes = std::size_t{32} << 20;
constexpr std::size_t kMinMemoBytes = std::size_t{32} << 20;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// ---------------------------------------------------------------------------------------------
// Everything the benchmarks read, built once before any of them runs.

// One content three ways: the tree, its property text and its JSON form, with the tree as the
// writer gets it from the component writer (built) and from the reader (read: names and
// texts as views of the text, texts decoded on the way out), and the JSON as a document.
struct Content {
  pru::proptext::PropertyTree built;
  std::string text;
  pru::proptext::PropertyTree read;
  std::string json;
  rapidjson::Document document;
#if PRU_HAVE_SIMDJSON
  simdjson::padded_string paddedJson;
#endif
};

// The same for many files, each read, written and parsed on its own.
struct Files {
  std::vector<pru::proptext::PropertyTree> built;
  std::vector<std::string> texts;
  std::vector<pru::proptext::PropertyTree> read;
  std::vector<std::string> jsons;
  std::vector<std::unique_ptr<rapidjson::Document>> documents;
#if PRU_HAVE_SIMDJSON
  std::vector<simdjson::padded_string> paddedJsons;
#endif
  std::size_t textBytes = 0;
  std::size_t jsonBytes = 0;
};

struct Corpus {
  Content main;
  Files windows;
  Content memo;
#if PRU_HAVE_SIMDJSON
  // Made once for all iterations and all rows, as a program that parses many texts keeps it.
  simdjson::dom::parser parser;
#endif
};

void finish(Content& content) {
  content.read = pru::proptext::readPropertyText(std::string_view(content.text));
  content.document.Parse(content.json.c_str(), content.json.size());
#if PRU_HAVE_SIMDJSON
  content.paddedJson = simdjson::padded_string(content.json);
#endif
}

void build(Corpus& corpus) {
  bench_support::GeneratedCorpus generated = bench_support::generateCorpus(kMinTextBytes);
  corpus.main.built = pru::proptext::toTree(generated.tree);
  corpus.main.text = std::move(generated.text);
  corpus.main.json = bench_support::toJson(generated.tree);
  finish(corpus.main);

  bench_support::WindowCorpus windows = bench_support::generateWindowFiles(kMinWindowBytes);
  Files& files = corpus.windows;
  for (std::size_t i = 0; i < windows.trees.size(); ++i) {
    files.built.push_back(pru::proptext::toTree(windows.trees[i]));
    files.read.push_back(pru::proptext::readPropertyText(std::string_view(windows.texts[i])));
    files.jsons.push_back(bench_support::toJson(windows.trees[i]));
    files.textBytes += windows.texts[i].size();
    files.jsonBytes += files.jsons.back().size();
  }
  files.texts = std::move(windows.texts);
  for (const std::string& json : files.jsons) {
    files.documents.push_back(std::make_unique<rapidjson::Document>());
    files.documents.back()->Parse(json.c_str(), json.size());
#if PRU_HAVE_SIMDJSON
    files.paddedJsons.emplace_back(json);
#endif
  }

  bench_support::MemoCorpus memo = bench_support::generateMemo(kMinMemoBytes);
  corpus.memo.built = std::move(memo.tree);
  corpus.memo.text = std::move(memo.text);
  corpus.memo.json = bench_support::toJson(memo.block);
  finish(corpus.memo);
}

// ---------------------------------------------------------------------------------------------
// The benchmarks. Each reports the bytes of its own text, so that MB/s compare as today; the
// ratios on equal content compare their times.

void setBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes));
}

// Every text of the tree decoded into one arena, as a DOM parser copies every string.
std::size_t decodeEveryText(const pru::proptext::PropertyTree& tree, std::u16string& arena) {
  for (std::size_t i = 0; i < tree.nodes().size(); ++i) {
    if (tree.nodes()[i].kind == pru::proptext::NodeKind::Text) {
      pru::proptext::ValueRef(tree, i).appendText(arena);
    }
  }
  return arena.size();
}

// A fresh reader each time: its tree's arenas are new memory, as RapidJSON's fresh document.
void propertyTextRead(benchmark::State& state, const Corpus& corpus) {
  const std::string& text = corpus.main.text;
  // One read measured for memory before the timed ones: the peak of the bytes in use during
  // the read, the finished tree included, and what the tree alone keeps.
  std::int64_t peakBytes = 0;
  std::int64_t treeBytes = 0;
  {
    const AllocationMeasurement measurement;
    {
      pru::proptext::TextReader reader;
      benchmark::DoNotOptimize(reader.read(text).root());
      treeBytes = measurement.currentBytes();
    }
    peakBytes = measurement.peakBytes();
  }
  for (auto _ : state) {
    pru::proptext::TextReader reader;
    benchmark::DoNotOptimize(reader.read(text).root());
  }
  setBytes(state, text.size());
  const auto input = static_cast<double>(text.size());
  state.counters["peak_bytes_per_input_byte"] = static_cast<double>(peakBytes) / input;
  state.counters["tree_bytes_per_input_byte"] = static_cast<double>(treeBytes) / input;
}

// One reader for every read: the arenas of the last tree are used again.
void propertyTextReadReused(benchmark::State& state, const Corpus& corpus) {
  pru::proptext::TextReader reader;
  for (auto _ : state) benchmark::DoNotOptimize(reader.read(corpus.main.text).root());
  setBytes(state, corpus.main.text.size());
}

// A fresh reader, and then every text decoded into a fresh arena: the work that RapidJSON's
// Parse does, which copies every string into its document.
void propertyTextReadDecoded(benchmark::State& state, const Corpus& corpus) {
  for (auto _ : state) {
    pru::proptext::TextReader reader;
    std::u16string arena;
    benchmark::DoNotOptimize(decodeEveryText(reader.read(corpus.main.text), arena));
  }
  setBytes(state, corpus.main.text.size());
}

// What proptext check does with the text: reads it, building nothing.
void propertyTextCheck(benchmark::State& state, const Corpus& corpus) {
  const std::string& text = corpus.main.text;
  std::int64_t peakBytes = 0;
  {
    const AllocationMeasurement measurement;
    pru::proptext::checkPropertyText(text);
    peakBytes = measurement.peakBytes();
  }
  for (auto _ : state) pru::proptext::checkPropertyText(text);
  setBytes(state, text.size());
  state.counters["peak_bytes_per_input_byte"] =
      static_cast<double>(peakBytes) / static_cast<double>(text.size());
}

void write(benchmark::State& state, const pru::proptext::PropertyTree& tree, std::size_t bytes) {
  for (auto _ : state) {
    std::string text = pru::proptext::writePropertyText(tree);
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  setBytes(state, bytes);
}

// Into one buffer, which grows without zeroing and keeps its memory from one text to the next.
void writeReused(benchmark::State& state, const pru::proptext::PropertyTree& tree,
                 std::size_t bytes) {
  pru::proptext::TextBuffer text;
  for (auto _ : state) {
    text.clear();
    pru::proptext::appendPropertyText(text, tree);
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  setBytes(state, bytes);
}

// A sink that takes each piece and lets it go, as proptext format hands it on.
class DiscardingSink final : public pru::proptext::TextSink {
 public:
  void write(std::string_view piece) override {
    benchmark::DoNotOptimize(piece.data());
    benchmark::ClobberMemory();
  }
};

void propertyTextWrite(benchmark::State& state, const Corpus& corpus) {
  write(state, corpus.main.built, corpus.main.text.size());
}
void propertyTextWriteReused(benchmark::State& state, const Corpus& corpus) {
  writeReused(state, corpus.main.built, corpus.main.text.size());
}
// The tree that the reader made: names and texts are views of the text, each text decoded as
// it is written.
void propertyTextWriteRead(benchmark::State& state, const Corpus& corpus) {
  writeReused(state, corpus.main.read, corpus.main.text.size());
}
// The same tree in pieces through a sink, as proptext format writes.
void propertyTextWriteSink(benchmark::State& state, const Corpus& corpus) {
  DiscardingSink sink;
  for (auto _ : state) pru::proptext::writePropertyText(corpus.main.read, sink);
  setBytes(state, corpus.main.text.size());
}

void rapidJsonParse(benchmark::State& state, const Content& content) {
  std::size_t domBytes = 0;
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(content.json.c_str(), content.json.size());
    benchmark::DoNotOptimize(document.HasParseError());
    domBytes = document.GetAllocator().Capacity();
  }
  setBytes(state, content.json.size());
  // What the DOM's memory pool holds, to set beside the reader's tree.
  state.counters["dom_bytes_per_input_byte"] =
      static_cast<double>(domBytes) / static_cast<double>(content.json.size());
}

// Parsing in place writes into the text, so each iteration parses a fresh copy, made untimed.
void rapidJsonParseInsitu(benchmark::State& state, const Content& content) {
  std::string copy;
  for (auto _ : state) {
    state.PauseTiming();
    copy = content.json;
    state.ResumeTiming();
    rapidjson::Document document;
    document.ParseInsitu(copy.data());
    benchmark::DoNotOptimize(document.HasParseError());
  }
  setBytes(state, content.json.size());
}

void rapidJsonWrite(benchmark::State& state, const Content& content) {
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    content.document.Accept(json);
    benchmark::DoNotOptimize(buffer.GetString());
    benchmark::ClobberMemory();
  }
  setBytes(state, content.json.size());
}

void rapidJsonWriteReused(benchmark::State& state, const Content& content) {
  rapidjson::StringBuffer buffer;
  for (auto _ : state) {
    buffer.Clear();
    JsonWriter json(buffer);
    content.document.Accept(json);
    benchmark::DoNotOptimize(buffer.GetString());
    benchmark::ClobberMemory();
  }
  setBytes(state, content.json.size());
}

#if PRU_HAVE_SIMDJSON
// The parser of the corpus, which made its buffers for the largest text before timing began.
void simdjsonParse(benchmark::State& state, Corpus& corpus) {
  for (auto _ : state) {
    simdjson::dom::element root;
    if (corpus.parser.parse(corpus.main.paddedJson).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("simdjson does not parse the generated JSON");
      break;
    }
    benchmark::DoNotOptimize(root);
  }
  setBytes(state, corpus.main.json.size());
}
#endif

// The window files, each on its own: one reader for them all, as proptext reads many files.
void windowFilesRead(benchmark::State& state, const Corpus& corpus) {
  pru::proptext::TextReader reader;
  for (auto _ : state) {
    for (const std::string& text : corpus.windows.texts) {
      benchmark::DoNotOptimize(reader.read(text).root());
    }
  }
  setBytes(state, corpus.windows.textBytes);
}

void windowFilesReadDecoded(benchmark::State& state, const Corpus& corpus) {
  pru::proptext::TextReader reader;
  for (auto _ : state) {
    for (const std::string& text : corpus.windows.texts) {
      std::u16string arena;
      benchmark::DoNotOptimize(decodeEveryText(reader.read(text), arena));
    }
  }
  setBytes(state, corpus.windows.textBytes);
}

void windowFilesCheck(benchmark::State& state, const Corpus& corpus) {
  for (auto _ : state) {
    for (const std::string& text : corpus.windows.texts) pru::proptext::checkPropertyText(text);
  }
  setBytes(state, corpus.windows.textBytes);
}

void windowFilesWrite(benchmark::State& state,
                      const std::vector<pru::proptext::PropertyTree>& trees, std::size_t bytes) {
  pru::proptext::TextBuffer text;
  for (auto _ : state) {
    for (const pru::proptext::PropertyTree& tree : trees) {
      text.clear();
      pru::proptext::appendPropertyText(text, tree);
      benchmark::DoNotOptimize(text.data());
      benchmark::ClobberMemory();
    }
  }
  setBytes(state, bytes);
}
void windowFilesWriteBuilt(benchmark::State& state, const Corpus& corpus) {
  windowFilesWrite(state, corpus.windows.built, corpus.windows.textBytes);
}
void windowFilesWriteRead(benchmark::State& state, const Corpus& corpus) {
  windowFilesWrite(state, corpus.windows.read, corpus.windows.textBytes);
}

void windowFilesRapidJsonParse(benchmark::State& state, const Corpus& corpus) {
  for (auto _ : state) {
    for (const std::string& json : corpus.windows.jsons) {
      rapidjson::Document document;
      document.Parse(json.c_str(), json.size());
      benchmark::DoNotOptimize(document.HasParseError());
    }
  }
  setBytes(state, corpus.windows.jsonBytes);
}

void windowFilesRapidJsonWrite(benchmark::State& state, const Corpus& corpus) {
  rapidjson::StringBuffer buffer;
  for (auto _ : state) {
    for (const auto& document : corpus.windows.documents) {
      buffer.Clear();
      JsonWriter json(buffer);
      document->Accept(json);
      benchmark::DoNotOptimize(buffer.GetString());
      benchmark::ClobberMemory();
    }
  }
  setBytes(state, corpus.windows.jsonBytes);
}

#if PRU_HAVE_SIMDJSON
void windowFilesSimdjson(benchmark::State& state, Corpus& corpus) {
  for (auto _ : state) {
    for (const simdjson::padded_string& json : corpus.windows.paddedJsons) {
      simdjson::dom::element root;
      if (corpus.parser.parse(json).get(root) != simdjson::SUCCESS) {
        state.SkipWithError("simdjson does not parse a window file's JSON");
        return;
      }
      benchmark::DoNotOptimize(root);
    }
  }
  setBytes(state, corpus.windows.jsonBytes);
}
#endif

// The memo's lines as the component writer gives them to the writer: bytes of the code page.
void memoWriteBuilt(benchmark::State& state, const Corpus& corpus) {
  writeReused(state, corpus.memo.built, corpus.memo.text.size());
}
void memoWriteRead(benchmark::State& state, const Corpus& corpus) {
  writeReused(state, corpus.memo.read, corpus.memo.text.size());
}
void memoRapidJsonWrite(benchmark::State& state, const Corpus& corpus) {
  rapidJsonWriteReused(state, corpus.memo);
}

// ---------------------------------------------------------------------------------------------
// The ratios of the rows that the targets name, from the fastest repetition of each row.

struct Ratio {
  const char* what;
  const char* ours;
  const char* theirs;
  double target;
};

void printRatio(const Ratio& r, std::optional<double> ours, std::optional<double> theirs) {
  if (!ours || !theirs) return;
  std::printf("  %-58s %5.2f", r.what, *ours / *theirs);
  if (r.target > 0) std::printf("   (target %.1f)", r.target);
  std::printf("\n");
}

void printRatios(const RateReporter& rates) {
  constexpr Ratio kOwnText[] = {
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
      {"writer, tree read / RapidJSON Writer (reused)", "BM_PropertyTextWriteRead",
       "BM_RapidJsonWriteReused", 0},
      {"reader, every text decoded / RapidJSON Parse", "BM_PropertyTextReadDecoded",
       "BM_RapidJsonParse", 0},
      {"window files: reader / RapidJSON Parse", "BM_WindowFilesRead",
       "BM_WindowFilesRapidJsonParse", 0},
      {"window files: writer, trees read / RapidJSON Writer", "BM_WindowFilesWriteRead",
       "BM_WindowFilesRapidJsonWrite", 0},
      {"memo text: writer, code page / RapidJSON Writer", "BM_MemoWriteBuilt",
       "BM_MemoRapidJsonWrite", 0},
      {"memo text: writer, tree read / RapidJSON Writer", "BM_MemoWriteRead",
       "BM_MemoRapidJsonWrite", 0},
  };
  std::printf("\nRatios of MB/s in this run (each side on its own text):\n");
  for (const Ratio& r : kOwnText) printRatio(r, rates.rate(r.ours), rates.rate(r.theirs));

  // The same tree each side: the ratio of their time to ours, whatever the size of each text.
  constexpr Ratio kEqual[] = {
      {"reader (fresh) / RapidJSON Parse", "BM_PropertyTextRead", "BM_RapidJsonParse", 0},
      {"reader, every text decoded / RapidJSON Parse", "BM_PropertyTextReadDecoded",
       "BM_RapidJsonParse", 0},
      {"reader (reused) / simdjson DOM (parser made once)", "BM_PropertyTextReadReused",
       "BM_SimdjsonParse", 0},
      {"check / RapidJSON Parse", "BM_PropertyTextCheck", "BM_RapidJsonParse", 0},
      {"writer, tree built / RapidJSON Writer (both reused)", "BM_PropertyTextWriteReused",
       "BM_RapidJsonWriteReused", 1.5},
      {"writer, tree read / RapidJSON Writer (both reused)", "BM_PropertyTextWriteRead",
       "BM_RapidJsonWriteReused", 1.5},
      {"writer, tree read, to a sink / RapidJSON Writer", "BM_PropertyTextWriteSink",
       "BM_RapidJsonWriteReused", 0},
      {"window files: reader (reused) / RapidJSON Parse", "BM_WindowFilesRead",
       "BM_WindowFilesRapidJsonParse", 0},
      {"window files: reader, every text decoded / RapidJSON Parse", "BM_WindowFilesReadDecoded",
       "BM_WindowFilesRapidJsonParse", 0},
      {"window files: reader (reused) / simdjson DOM", "BM_WindowFilesRead",
       "BM_WindowFilesSimdjson", 0},
      {"window files: check / RapidJSON Parse", "BM_WindowFilesCheck",
       "BM_WindowFilesRapidJsonParse", 0},
      {"window files: writer, trees built / RapidJSON Writer", "BM_WindowFilesWriteBuilt",
       "BM_WindowFilesRapidJsonWrite", 0},
      {"window files: writer, trees read / RapidJSON Writer", "BM_WindowFilesWriteRead",
       "BM_WindowFilesRapidJsonWrite", 1.5},
      {"memo text: writer, lines in the code page / RapidJSON Writer", "BM_MemoWriteBuilt",
       "BM_MemoRapidJsonWrite", 1.0},
      {"memo text: writer, tree read / RapidJSON Writer", "BM_MemoWriteRead",
       "BM_MemoRapidJsonWrite", 1.0},
  };
  std::printf("\nRatios on equal content in this run (the same tree: their time / ours):\n");
  for (const Ratio& r : kEqual) printRatio(r, rates.seconds(r.theirs), rates.seconds(r.ours));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  auto corpus = std::make_unique<Corpus>();
  build(*corpus);
  // The comparison means something only if each text reads back as the tree it came from and
  // RapidJSON takes each JSON.
  const auto same = [](const pru::proptext::PropertyTree& a, const pru::proptext::PropertyTree& b) {
    return pru::proptext::toBlock(a) == pru::proptext::toBlock(b);
  };
  bool sound = same(corpus->main.read, corpus->main.built) &&
               same(corpus->memo.read, corpus->memo.built) &&
               !corpus->main.document.HasParseError() && !corpus->memo.document.HasParseError();
  for (std::size_t i = 0; i < corpus->windows.built.size(); ++i) {
    sound = sound && same(corpus->windows.read[i], corpus->windows.built[i]) &&
            !corpus->windows.documents[i]->HasParseError();
  }
  if (!sound) {
    std::fputs("a corpus does not read back as its tree, or its JSON does not parse\n", stderr);
    return 1;
  }
#if PRU_HAVE_SIMDJSON
  // The parser's buffers are made here, for the largest text, before anything is timed.
  simdjson::dom::element warm;
  if (corpus->parser.parse(corpus->main.paddedJson).get(warm) != simdjson::SUCCESS) {
    std::fputs("simdjson does not parse the generated JSON\n", stderr);
    return 1;
  }
#endif
  benchmark::AddCustomContext("property_text_bytes", std::to_string(corpus->main.text.size()));
  benchmark::AddCustomContext("json_bytes", std::to_string(corpus->main.json.size()));
  benchmark::AddCustomContext("window_files", std::to_string(corpus->windows.texts.size()));
  benchmark::AddCustomContext("window_text_bytes", std::to_string(corpus->windows.textBytes));
  benchmark::AddCustomContext("window_json_bytes", std::to_string(corpus->windows.jsonBytes));
  benchmark::AddCustomContext("memo_text_bytes", std::to_string(corpus->memo.text.size()));
  benchmark::AddCustomContext("memo_json_bytes", std::to_string(corpus->memo.json.size()));

  Corpus& c = *corpus;
  const auto reg = [&c](const char* name, auto run) {
    benchmark::RegisterBenchmark(name, [run, &c](benchmark::State& state) { run(state, c); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4)
        ->ComputeStatistics("min", [](const std::vector<double>& v) {
          return *std::min_element(v.begin(), v.end());
        });
  };
  const auto json = [](void (*run)(benchmark::State&, const Content&)) {
    return [run](benchmark::State& state, const Corpus& corpus) { run(state, corpus.main); };
  };
  reg("BM_PropertyTextRead", propertyTextRead);
  reg("BM_PropertyTextReadReused", propertyTextReadReused);
  reg("BM_PropertyTextReadDecoded", propertyTextReadDecoded);
  reg("BM_PropertyTextCheck", propertyTextCheck);
  reg("BM_RapidJsonParse", json(rapidJsonParse));
  reg("BM_RapidJsonParseInsitu", json(rapidJsonParseInsitu));
#if PRU_HAVE_SIMDJSON
  reg("BM_SimdjsonParse", simdjsonParse);
#endif
  reg("BM_PropertyTextWrite", propertyTextWrite);
  reg("BM_PropertyTextWriteReused", propertyTextWriteReused);
  reg("BM_PropertyTextWriteRead", propertyTextWriteRead);
  reg("BM_PropertyTextWriteSink", propertyTextWriteSink);
  reg("BM_RapidJsonWrite", json(rapidJsonWrite));
  reg("BM_RapidJsonWriteReused", json(rapidJsonWriteReused));
  reg("BM_WindowFilesRead", windowFilesRead);
  reg("BM_WindowFilesReadDecoded", windowFilesReadDecoded);
  reg("BM_WindowFilesCheck", windowFilesCheck);
  reg("BM_WindowFilesRapidJsonParse", windowFilesRapidJsonParse);
#if PRU_HAVE_SIMDJSON
  reg("BM_WindowFilesSimdjson", windowFilesSimdjson);
#endif
  reg("BM_WindowFilesWriteBuilt", windowFilesWriteBuilt);
  reg("BM_WindowFilesWriteRead", windowFilesWriteRead);
  reg("BM_WindowFilesRapidJsonWrite", windowFilesRapidJsonWrite);
  reg("BM_MemoWriteBuilt", memoWriteBuilt);
  reg("BM_MemoWriteRead", memoWriteRead);
  reg("BM_MemoRapidJsonWrite", memoRapidJsonWrite);

  // On a shared machine the fastest repetition is the one least disturbed: the ratios take it.
  RateReporter reporter("min");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios(reporter);
  benchmark::Shutdown();
  return 0;
}

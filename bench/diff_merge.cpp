// Benchmarks proptext diff and merge against GNU diff and git merge-file on the same files in
// the same run, and prints the ratios: a small window file (where the start of each program is
// most of the time), large window files and memos with changes spread through them, and a
// memo whose lines all moved.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <pru/proptext/reader.h>
#include <pru/proptext/tree_diff.h>
#include <pru/proptext/tree_merge.h>
#include <pru/proptext/writer.h>
#include "bench/rate_reporter.h"
#include "bench/support/allocation_count.h"
#include "bench/support/generated_corpus.h"
#include "bench/support/memo_corpus.h"
#include "bench/support/window_corpus.h"

extern char** environ;

namespace {

using pru::proptext::ObjectBlock;

// The largest files, about 10 MB; the others hold the first half, quarter and eighth of its
// panels: N to 8N.
constexpr std::size_t kLargestBytes = std::size_t{10} << 20;
constexpr std::size_t kFractions[] = {8, 4, 2, 1};

// Base, ours and theirs of one size as files in a folder of their own, and in memory.
struct Files {
  std::string label;               // "10MB"
  std::string base, ours, theirs;  // paths
  std::string baseText, oursText, theirsText;
  std::size_t panels = 0;
  std::size_t blocks = 0;
};

// Edits every tenth panel, the two sides taking turns: ours changes a control's Left and adds
// a button, theirs changes a caption and removes a control. No two edits stand near
// each other, so that a merge by lines takes them apart too.
void edit(ObjectBlock& root, bool ours) {
  for (std::size_t i = 0; i < root.children.size(); ++i) {
    ObjectBlock& panel = root.children[i];
    const std::size_t turn = i % 40;
    if (panel.children.empty()) continue;
    ObjectBlock& control = panel.children.front();
    if (ours && turn == 0) {
      for (auto& line : control.properties) {
        if (line.path == "Left") line.value = pru::proptext::Integer{1000 + static_cast<int>(i)};
      }
    } else if (ours && turn == 10) {
      ObjectBlock added;
      added.name = "Added" + std::to_string(i);
      added.className = "TButton";
      added.properties.push_back({"Caption", pru::proptext::Text{u"Nuevo"}});
      panel.children.push_back(std::move(added));
    } else if (!ours && turn == 20) {
      for (auto& line : control.properties) {
        if (line.path == "Caption") line.value = pru::proptext::Text{u"Cambiado"};
      }
    } else if (!ours && turn == 30) {
      panel.children.pop_back();
    }
  }
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Names the three files after the label, in the folder, and writes their texts there.
void writeFiles(const std::filesystem::path& folder, Files& f) {
  const std::string stem = (folder / f.label).string();
  f.base = stem + "-base.txt";
  f.ours = stem + "-ours.txt";
  f.theirs = stem + "-theirs.txt";
  writeFile(f.base, f.baseText);
  writeFile(f.ours, f.oursText);
  writeFile(f.theirs, f.theirsText);
}

std::vector<Files> makeFiles(const std::filesystem::path& folder) {
  const bench_support::GeneratedCorpus corpus = bench_support::generateCorpus(kLargestBytes);
  std::vector<Files> all;
  for (const std::size_t fraction : kFractions) {
    ObjectBlock base = corpus.tree;
    base.children.resize(corpus.tree.children.size() / fraction);
    Files f;
    f.panels = base.children.size();
    f.blocks = bench_support::countBlocks(base);
    ObjectBlock ours = base;
    ObjectBlock theirs = base;
    edit(ours, true);
    edit(theirs, false);
    f.baseText = pru::proptext::writePropertyText(base);
    f.oursText = pru::proptext::writePropertyText(ours);
    f.theirsText = pru::proptext::writePropertyText(theirs);
    char label[32];
    std::snprintf(label, sizeof label, "%.1fMB", static_cast<double>(f.baseText.size()) / 1e6);
    f.label = label;
    writeFiles(folder, f);
    all.push_back(std::move(f));
  }
  return all;
}

// Memos of 1, 10 and 100 MB; the all-moved memo at N and 8N.
constexpr std::size_t kMemoBytes[] = {std::size_t{1} << 20, std::size_t{10} << 20,
                                      std::size_t{100} << 20};
constexpr std::size_t kMovedBytes[] = {std::size_t{10} << 17, std::size_t{10} << 20};

// A memo's lines as the nested form holds them.
std::vector<pru::proptext::Value>& memoLines(ObjectBlock& memo) {
  for (auto& line : memo.properties) {
    if (line.path == "Lines.Strings") return std::get<pru::proptext::List>(line.value.v).items;
  }
  std::abort();
}

// Base, ours and theirs of a memo: ours changes every 50th line, theirs every 50th from the
// 25th; and the base with all its lines shuffled.
Files memoFiles(const std::filesystem::path& folder, std::size_t bytes, bool shuffled) {
  const bench_support::MemoCorpus corpus = bench_support::generateMemo(bytes);
  Files f;
  f.baseText = corpus.text;
  ObjectBlock ours = corpus.block;
  ObjectBlock theirs = corpus.block;
  auto& o = memoLines(ours);
  auto& t = memoLines(theirs);
  if (shuffled) {
    std::shuffle(o.begin(), o.end(), std::mt19937_64(27));
  } else {
    for (std::size_t i = 0; i < o.size(); i += 50)
      std::get<pru::proptext::Text>(o[i].v).chars += u" ours";
    for (std::size_t i = 25; i < t.size(); i += 50) {
      std::get<pru::proptext::Text>(t[i].v).chars += u" theirs";
    }
  }
  f.oursText = pru::proptext::writePropertyText(ours);
  f.theirsText = pru::proptext::writePropertyText(theirs);
  char label[32];
  std::snprintf(label, sizeof label, "%s%.1fMB", shuffled ? "moved" : "memo",
                static_cast<double>(f.baseText.size()) / 1e6);
  f.label = label;
  writeFiles(folder, f);
  return f;
}

// A window file of about 2 KB and the same with two values changed.
Files smallWindowFiles(const std::filesystem::path& folder) {
  const bench_support::WindowCorpus corpus =
      bench_support::generateWindowFiles(std::size_t{1} << 20);
  Files f;
  for (const std::string& text : corpus.texts) {
    if (text.size() >= 1800 && text.size() <= 2600) {
      f.baseText = text;
      break;
    }
  }
  if (f.baseText.empty()) f.baseText = corpus.texts.front();
  f.oursText = f.baseText;
  for (const char* property : {"Left = ", "Top = "}) {
    const std::size_t at = f.oursText.find(property);
    if (at != std::string::npos) f.oursText.insert(at + std::string_view(property).size(), "1");
  }
  f.theirsText = f.baseText;
  f.label = "window2KB";
  writeFiles(folder, f);
  return f;
}

// Runs a program found on the PATH (or at its path) with standard output to /dev/null, and
// returns its exit status, or -1 when it cannot be started.
int run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A child process each time; the exit status it must give.
void program(benchmark::State& state, std::vector<std::string> args, int expected,
             std::size_t bytes) {
  for (auto _ : state) {
    const int status = run(args);
    if (status != expected) {
      state.SkipWithError((args[0] + " exits with " + std::to_string(status)).c_str());
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// In the process: the texts read and merged, with the most heap in use during one merge.
void mergeInProcess(benchmark::State& state, const Files& f) {
  const std::size_t inputs = f.baseText.size() + f.oursText.size() + f.theirsText.size();
  std::int64_t peak = 0;
  std::size_t conflicts = 0;
  auto once = [&] {
    const auto b = pru::proptext::readPropertyText(std::string_view(f.baseText));
    const auto o = pru::proptext::readPropertyText(std::string_view(f.oursText));
    const auto t = pru::proptext::readPropertyText(std::string_view(f.theirsText));
    const pru::proptext::MergeResult result = pru::proptext::mergeTrees(b, o, t);
    conflicts = result.conflicts.size();
    benchmark::DoNotOptimize(result.text.data());
  };
  {
    const bench_support::AllocationMeasurement measurement;
    once();
    peak = measurement.peakBytes();
  }
  for (auto _ : state) once();
  if (conflicts != 0) state.SkipWithError("the merge has conflicts");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputs));
  state.counters["peak_bytes_per_input_byte"] =
      static_cast<double>(peak) / static_cast<double>(inputs);
}

// The diff in the process: all changes in the vector that diffTrees returns, or, with
// asFound, each taken from the sink form as it is found and dropped, as proptext diff does.
void diffInProcess(benchmark::State& state, const Files& f, bool asFound = false) {
  std::size_t changes = 0;
  std::int64_t peak = 0;
  auto once = [&] {
    const auto b = pru::proptext::readPropertyText(std::string_view(f.baseText));
    const auto o = pru::proptext::readPropertyText(std::string_view(f.oursText));
    if (!asFound) {
      changes = pru::proptext::diffTrees(b, o).size();
      return;
    }
    changes = 0;
    pru::proptext::diffTrees(b, o, [&](pru::proptext::Change&&) { ++changes; });
  };
  {
    const bench_support::AllocationMeasurement measurement;
    once();
    peak = measurement.peakBytes();
  }
  for (auto _ : state) once();
  state.counters["peak_bytes_per_input_byte"] =
      static_cast<double>(peak) / static_cast<double>(f.baseText.size() + f.oursText.size());
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * (f.baseText.size() + f.oursText.size())));
  state.counters["changes"] = static_cast<double>(changes);
}

// The ratio of the times of two rows from their rates: the bytes each row processes over its
// bytes per second.
void printRatio(const RateReporter& rates, const char* what, const std::string& ours,
                std::size_t oursBytes, const std::string& theirs, std::size_t theirsBytes,
                double target) {
  const auto a = rates.rate(ours);
  const auto b = rates.rate(theirs);
  if (!a || !b) return;
  const double ratio =
      (static_cast<double>(oursBytes) / *a) / (static_cast<double>(theirsBytes) / *b);
  std::printf("  %-52s %6.2f   (target %.1f)\n", what, ratio, target);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("pru-bench-diff-merge-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<Files> files = makeFiles(folder);
  const std::string proptext = PRU_PROPTEXT;
  const Files small = smallWindowFiles(folder);
  std::vector<Files> memos;
  for (const std::size_t bytes : kMemoBytes) memos.push_back(memoFiles(folder, bytes, false));
  std::vector<Files> moved;
  for (const std::size_t bytes : kMovedBytes) moved.push_back(memoFiles(folder, bytes, true));
  auto process = [](const std::string& name, std::vector<std::string> args, int expected,
                    std::size_t bytes) {
    benchmark::RegisterBenchmark(
        name.c_str(),
        [args, expected, bytes](benchmark::State& state) { program(state, args, expected, bytes); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  };
  const std::size_t smallTwo = small.baseText.size() + small.oursText.size();
  for (const Files& f : memos) {
    const std::size_t three = f.baseText.size() + f.oursText.size() + f.theirsText.size();
    const std::size_t two = f.baseText.size() + f.oursText.size();
    process("proptext_merge/" + f.label, {proptext, "merge", f.base, f.ours, f.theirs}, 0, three);
    process("git_merge_file/" + f.label, {"git", "merge-file", "-p", f.ours, f.base, f.theirs}, 0,
            three);
    process("proptext_diff/" + f.label, {proptext, "diff", f.base, f.ours}, 1, two);
    process("gnu_diff/" + f.label, {"diff", f.base, f.ours}, 1, two);
  }
  for (const Files& f : moved) {
    const std::size_t two = f.baseText.size() + f.oursText.size();
    process("proptext_diff/" + f.label, {proptext, "diff", f.base, f.ours}, 1, two);
    process("gnu_diff/" + f.label, {"diff", f.base, f.ours}, 1, two);
    benchmark::RegisterBenchmark(("diff_in_process/" + f.label).c_str(),
                                 [&f](benchmark::State& state) { diffInProcess(state, f); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("diff_as_found_in_process/" + f.label).c_str(),
                                 [&f](benchmark::State& state) { diffInProcess(state, f, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }

  for (const Files& f : files) {
    const std::size_t three = f.baseText.size() + f.oursText.size() + f.theirsText.size();
    const std::size_t two = f.baseText.size() + f.oursText.size();
    auto reg = [&](const std::string& name, std::vector<std::string> args, int expected,
                   std::size_t bytes) {
      benchmark::RegisterBenchmark((name + "/" + f.label).c_str(),
                                   [args, expected, bytes](benchmark::State& state) {
                                     program(state, args, expected, bytes);
                                   })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    };
    reg("proptext_merge", {proptext, "merge", f.base, f.ours, f.theirs}, 0, three);
    reg("git_merge_file", {"git", "merge-file", "-p", f.ours, f.base, f.theirs}, 0, three);
    reg("proptext_diff", {proptext, "diff", f.base, f.ours}, 1, two);
    reg("gnu_diff", {"diff", f.base, f.ours}, 1, two);
    benchmark::RegisterBenchmark(("merge_in_process/" + f.label).c_str(),
                                 [&f](benchmark::State& state) { mergeInProcess(state, f); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("diff_in_process/" + f.label).c_str(),
                                 [&f](benchmark::State& state) { diffInProcess(state, f); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  // The start of each program and a small diff: many runs, as git runs one per file; last,
  // when the writing of the large files is long done.
  benchmark::RegisterBenchmark(
      ("proptext_diff/" + small.label).c_str(),
      [&](benchmark::State& state) {
        program(state, {proptext, "diff", small.base, small.ours}, 1, smallTwo);
      })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(200);
  benchmark::RegisterBenchmark(("gnu_diff/" + small.label).c_str(),
                               [&](benchmark::State& state) {
                                 program(state, {"diff", small.base, small.ours}, 1, smallTwo);
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(200);
  benchmark::AddCustomContext("largest_file_bytes", std::to_string(files.back().baseText.size()));
  benchmark::AddCustomContext("largest_file_panels", std::to_string(files.back().panels));
  benchmark::AddCustomContext("largest_file_blocks", std::to_string(files.back().blocks));

  // Wall time: the programs run as children, whose time the benchmark's own CPU time leaves out.
  RateReporter reporter("median", /*realTime=*/true);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const Files& n = files.front();
  const Files& n8 = files.back();
  const auto three = [](const Files& f) {
    return f.baseText.size() + f.oursText.size() + f.theirsText.size();
  };
  const auto two = [](const Files& f) { return f.baseText.size() + f.oursText.size(); };
  std::printf("\nRatios of wall time in this run (N = %s, 8N = %s):\n", n.label.c_str(),
              n8.label.c_str());
  printRatio(reporter, "proptext merge / git merge-file, 8N", "proptext_merge/" + n8.label,
             three(n8), "git_merge_file/" + n8.label, three(n8), 2);
  printRatio(reporter, "proptext diff / GNU diff, 8N", "proptext_diff/" + n8.label, two(n8),
             "gnu_diff/" + n8.label, two(n8), 2);
  printRatio(reporter, "proptext merge, 8N / N", "proptext_merge/" + n8.label, three(n8),
             "proptext_merge/" + n.label, three(n), 10);
  printRatio(reporter, "proptext diff, 8N / N", "proptext_diff/" + n8.label, two(n8),
             "proptext_diff/" + n.label, two(n), 10);
  printRatio(reporter, "merge in the process, 8N / N", "merge_in_process/" + n8.label, three(n8),
             "merge_in_process/" + n.label, three(n), 10);
  printRatio(reporter, "diff in the process, 8N / N", "diff_in_process/" + n8.label, two(n8),
             "diff_in_process/" + n.label, two(n), 10);
  printRatio(reporter, "proptext diff / GNU diff, 2 KB window, start included",
             "proptext_diff/" + small.label, smallTwo, "gnu_diff/" + small.label, smallTwo, 1.1);
  for (const Files& f : memos) {
    printRatio(reporter, ("proptext diff / GNU diff, " + f.label).c_str(),
               "proptext_diff/" + f.label, two(f), "gnu_diff/" + f.label, two(f), 1);
    printRatio(reporter, ("proptext merge / git merge-file, " + f.label).c_str(),
               "proptext_merge/" + f.label, three(f), "git_merge_file/" + f.label, three(f), 1);
  }
  const Files& mn = moved.front();
  const Files& m8n = moved.back();
  for (const Files& f : moved) {
    printRatio(reporter, ("proptext diff / GNU diff, " + f.label).c_str(),
               "proptext_diff/" + f.label, two(f), "gnu_diff/" + f.label, two(f), 1);
  }
  printRatio(reporter, ("all moved: proptext diff, " + m8n.label + " / " + mn.label).c_str(),
             "proptext_diff/" + m8n.label, two(m8n), "proptext_diff/" + mn.label, two(mn), 10);
  printRatio(reporter, "all moved: diff in the process, 8N / N", "diff_in_process/" + m8n.label,
             two(m8n), "diff_in_process/" + mn.label, two(mn), 10);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}

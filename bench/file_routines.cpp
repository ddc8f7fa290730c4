// The file routines on large texts: saving with the nested blocks cut out, and loading, of a
// component whose property text is 10 MB and 100 MB, to show that both grow linearly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_file.h"
#include "funciones/funciones.h"
#include "platform/component.h"
#include "streaming/line_list.h"
#include "streaming/property_model.h"

namespace {

using platform::TComponent;
using platform::TPersistent;

// A component with a long list of lines, written as its defined property Lines, and a few
// owned parts, written as nested blocks that the cut removes.
class TBenchThing : public TComponent {
 public:
  std::string_view ClassName() const override { return "TBenchThing"; }
  std::vector<std::string> lines;
};

class TBenchPart : public TComponent {
 public:
  std::string_view ClassName() const override { return "TBenchPart"; }
};

void registerBenchClasses() {
  using namespace streaming;  // NOLINT: the class tables read like declarations
  static const bool registered = [] {
    registerClassInfo(
        ClassBuilder("TBenchThing", nullptr)
            .publish(stringProperty("Name", &TComponent::Name, &TComponent::SetName, storedNever()))
            .publish(integerProperty("Tag", &TComponent::Tag, &TComponent::SetTag, 0))
            .define({"Lines",
                     [](const TPersistent& o) -> std::optional<Value> {
                       return listOfLines(as<TBenchThing>(o).lines);
                     },
                     [](TPersistent& o, ValueRef v) {
                       std::optional<std::vector<std::string>> lines = linesOfList(v);
                       if (!lines) return false;
                       as<TBenchThing>(o).lines = std::move(*lines);
                       return true;
                     }})
            .build());
    registerClassInfo(
        ClassBuilder("TBenchPart", nullptr)
            .publish(stringProperty("Name", &TComponent::Name, &TComponent::SetName, storedNever()))
            .publish(integerProperty("Tag", &TComponent::Tag, &TComponent::SetTag, 0))
            .build());
    return true;
  }();
  static_cast<void>(registered);
}

// About `megabytes` of property text: lines of 60 characters, each written as
// "    '...'" and CR LF (68 bytes), then ten nested blocks.
std::unique_ptr<TBenchThing> makeThing(int megabytes) {
  auto thing = std::make_unique<TBenchThing>();
  thing->SetName("Thing1");
  const std::size_t count = static_cast<std::size_t>(megabytes) * 1'000'000 / 68;
  thing->lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string line = "Line " + std::to_string(i) + " of the memo, with some more text";
    line.resize(60, '.');
    thing->lines.push_back(std::move(line));
  }
  for (int i = 0; i < 10; ++i) {
    auto& part = thing->InsertComponent(std::make_unique<TBenchPart>());
    part.SetName("Part" + std::to_string(i));
    part.SetTag(i + 1);
  }
  return thing;
}

// One thing per size, built once for the whole run.
TBenchThing& thingOf(int megabytes) {
  static std::map<int, std::unique_ptr<TBenchThing>> things;
  auto& thing = things[megabytes];
  if (!thing) thing = makeThing(megabytes);
  return *thing;
}

using bench_support::BenchFile;

void BM_SaveCut(benchmark::State& state) {
  registerBenchClasses();
  const TBenchThing& thing = thingOf(static_cast<int>(state.range(0)));
  BenchFile file("save.txt");
  for (auto _ : state) funciones::GrabarComponente(thing, file.path(), false);
  state.SetBytesProcessed(state.iterations() * file.size());
  state.SetComplexityN(file.size());
}

void BM_Load(benchmark::State& state) {
  registerBenchClasses();
  TBenchThing& thing = thingOf(static_cast<int>(state.range(0)));
  BenchFile file("load.txt");
  funciones::GrabarComponente(thing, file.path(), false);
  for (auto _ : state) funciones::LeerComponente(thing, file.path());
  state.SetBytesProcessed(state.iterations() * file.size());
  state.SetComplexityN(file.size());
}

BENCHMARK(BM_SaveCut)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Load)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();

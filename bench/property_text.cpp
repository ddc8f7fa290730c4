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
#include "streaming/property_tree.h"
#include "streaming/text_reader.h"
#include "streaming/text_writer.h"
#include "streaming/tree.h"

namespace {

using bench_support::AllocationMeasurement;

using streaming::ObjectBlock;
using streaming::PropertyLine;
using streaming::Value;

// ---------------------------------------------------------------------------------------------
// The generated content: one window-like root block of about 64 MB of property text.

constexpr std::size_t kMinTextBytes = std::size_t{64} << 20;
constexpr std::uint64_t kSeed = 0x5052550000000001;  // fixed, so every run reads the same text

// splitmix64: small, fast, and the same sequence on every machine.
class Prng {
 public:
  explicit Prng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  // A whole number from lo to hi, both included.
  int between(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>((next() >> 32) * span >> 32);
  }
  bool percent(int chance) { return between(1, 100) <= chance; }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& from) {
    return from[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
  }

 private:
  std::uint64_t state_;
};

// Words for captions, hints and memo lines; some carry characters above 127, which the writer
// puts as codes (#243), and one a single quote (#39). Escapes keep this file ASCII.
constexpr std::array<std::u16string_view, 40> kWords = {
    u"Prueba",     u"de",          u"grabaci\u00f3n",
    u"lectura",    u"componentes", u"Guardar",
    u"prop.",      u"Memo",        u"Abrir",
    u"Form",       u"color",       u"fuente",
    u"a\u00f1o",   u"se\u00f1al",  u"informaci\u00f3n",
    u"bot\u00f3n", u"p\u00e1gina", u"\u20ac",
    u"precio",     u"it's",        u"l\u00ednea",
    u"men\u00fa",  u"ventana",     u"archivo",
    u"nombre",     u"el",          u"la",
    u"los",        u"con",         u"para",
    u"datos",      u"texto",       u"cliente",
    u"factura",    u"n\u00famero", u"total",
    u"fecha",      u"Aceptar",     u"Cancelar",
    u"d\u00eda"};

constexpr std::array<std::string_view, 8> kColors = {
    "clBtnFace", "clWindow", "clNavy", "clRed", "clWhite", "clBlack", "clInfoBk", "clWindowText"};
constexpr std::array<std::string_view, 3> kFontNames = {"MS Sans Serif", "Tahoma", "Arial"};
constexpr std::array<std::string_view, 4> kFontStyles = {"fsBold", "fsItalic", "fsUnderline",
                                                         "fsStrikeOut"};
constexpr std::array<std::string_view, 4> kAnchors = {"akLeft", "akTop", "akRight", "akBottom"};
constexpr std::array<std::string_view, 4> kAligns = {"alNone", "alTop", "alBottom", "alClient"};
constexpr std::array<std::string_view, 3> kScrollBars = {"ssNone", "ssVertical", "ssBoth"};

enum class Kind { Panel, Button, Label, Edit, Memo, CheckBox, Image, ListView, Chart, GroupBox };
constexpr std::size_t kKindCount = 10;

constexpr std::array<std::string_view, kKindCount> kBaseNames = {
    "Panel",    "Button", "Label",    "Edit",  "Memo",
    "CheckBox", "Image",  "ListView", "Chart", "GroupBox"};

// Builds the tree. Each kind of block carries the lines such a control has in a real file.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : prng_(seed) {}

  ObjectBlock root() {
    ObjectBlock block;
    block.name = "Root";
    block.className = "TRoot";
    auto& p = block.properties;
    add(p, "Left", 192);
    add(p, "Top", 107);
    add(p, "Width", 870);
    add(p, "Height", 640);
    add(p, "Caption", text(u"Pru - grabaci\u00f3n/lectura de componentes"));
    add(p, "Color", ident("clBtnFace"));
    addFont(p);
    add(p, "OldCreateOrder", streaming::Boolean{false});
    add(p, "Visible", streaming::Boolean{true});
    add(p, "PixelsPerInch", 96);
    add(p, "TextHeight", 13);
    return block;
  }

  // A container one level below the root, holding controls two and three levels deep.
  ObjectBlock panel() {
    ObjectBlock block = header(Kind::Panel);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Align", ident(prng_.pick(kAligns)));
    add(p, "BevelOuter", ident("bvNone"));
    add(p, "Caption", text(u""));
    add(p, "Color", ident(prng_.pick(kColors)));
    add(p, "TabOrder", prng_.between(0, 20));
    const int controls = prng_.between(3, 10);
    for (int i = 0; i < controls; ++i) block.children.push_back(control(true));
    return block;
  }

 private:
  static void add(std::vector<PropertyLine>& lines, std::string_view path, Value value) {
    lines.push_back(PropertyLine{std::string(path), std::move(value)});
  }
  static void add(std::vector<PropertyLine>& lines, std::string_view path, int value) {
    add(lines, path, Value(streaming::Integer{value}));
  }
  static Value ident(std::string_view name) { return streaming::Identifier{std::string(name)}; }
  static Value text(std::u16string_view chars) { return streaming::Text{std::u16string(chars)}; }

  ObjectBlock header(Kind kind) {
    const auto k = static_cast<std::size_t>(kind);
    ObjectBlock block;
    block.name = std::string(kBaseNames[k]) + std::to_string(++counts_[k]);
    block.className = "T" + std::string(kBaseNames[k]);
    return block;
  }

  std::u16string sentence(int minWords, int maxWords) {
    std::u16string out;
    const int words = prng_.between(minWords, maxWords);
    for (int i = 0; i < words; ++i) {
      if (i > 0) out += u' ';
      out += prng_.pick(kWords);
    }
    return out;
  }

  Value members(const std::array<std::string_view, 4>& from, int chance) {
    streaming::Set set;
    for (const auto name : from) {
      if (prng_.percent(chance)) set.members.emplace_back(name);
    }
    return set;
  }

  void addBounds(std::vector<PropertyLine>& p) {
    add(p, "Left", prng_.between(0, 800));
    add(p, "Top", prng_.between(0, 600));
    add(p, "Width", prng_.between(16, 400));
    add(p, "Height", prng_.between(13, 300));
  }

  void addFont(std::vector<PropertyLine>& p) {
    add(p, "Font.Charset", ident("DEFAULT_CHARSET"));
    add(p, "Font.Color", ident(prng_.pick(kColors)));
    add(p, "Font.Height", -prng_.between(9, 16));
    const std::string_view fontName = prng_.pick(kFontNames);
    add(p, "Font.Name", text(std::u16string(fontName.begin(), fontName.end())));
    add(p, "Font.Style", members(kFontStyles, 30));
  }

  // A control two levels deep (inside a panel) or three (inside a group box).
  ObjectBlock control(bool mayNest) {
    const int roll = prng_.between(1, 100);
    if (roll <= 25) return button();
    if (roll <= 45) return label();
    if (roll <= 57) return edit();
    if (roll <= 67) return memo();
    if (roll <= 75) return checkBox();
    if (roll <= 80) return image();
    if (roll <= 85) return listView();
    if (roll <= 90 || !mayNest) return chart();
    return groupBox();
  }

  ObjectBlock button() {
    ObjectBlock block = header(Kind::Button);
    auto& p = block.properties;
    addBounds(p);
    if (prng_.percent(40)) add(p, "Anchors", members(kAnchors, 50));
    add(p, "Caption", text(sentence(1, 4)));
    if (prng_.percent(20)) add(p, "Font.Style", members(kFontStyles, 40));
    add(p, "TabOrder", prng_.between(0, 20));
    add(p, "OnClick", ident(block.name + "Click"));
    return block;
  }

  ObjectBlock label() {
    ObjectBlock block = header(Kind::Label);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 6)));
    if (prng_.percent(40)) {
      addFont(p);
      add(p, "ParentFont", streaming::Boolean{false});
    }
    if (prng_.percent(15)) add(p, "FocusControl", ident("Root.Edit" + std::to_string(editCount())));
    return block;
  }

  ObjectBlock edit() {
    ObjectBlock block = header(Kind::Edit);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Hint", text(sentence(8, 22)));  // often longer than one line of 64 characters
    add(p, "MaxLength", prng_.between(0, 255));
    add(p, "ShowHint", streaming::Boolean{true});
    add(p, "TabOrder", prng_.between(0, 20));
    add(p, "Text", text(sentence(0, 3)));
    if (prng_.percent(30)) add(p, "PopupMenu", streaming::Nil{});
    return block;
  }

  ObjectBlock memo() {
    ObjectBlock block = header(Kind::Memo);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Color", ident(prng_.pick(kColors)));
    streaming::List lines;
    const int count = prng_.between(1, 14);
    for (int i = 0; i < count; ++i) {
      std::u16string line = sentence(0, 12);
      if (prng_.percent(10)) line += u'\t';
      if (prng_.percent(20)) line += u' ';
      lines.items.emplace_back(streaming::Text{std::move(line)});
    }
    add(p, "Lines.Strings", std::move(lines));
    add(p, "ScrollBars", ident(prng_.pick(kScrollBars)));
    add(p, "TabOrder", prng_.between(0, 20));
    return block;
  }

  ObjectBlock checkBox() {
    ObjectBlock block = header(Kind::CheckBox);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 5)));
    add(p, "Checked", streaming::Boolean{prng_.percent(50)});
    add(p, "State", ident(prng_.percent(50) ? "cbChecked" : "cbUnchecked"));
    add(p, "TabOrder", prng_.between(0, 20));
    return block;
  }

  ObjectBlock image() {
    ObjectBlock block = header(Kind::Image);
    auto& p = block.properties;
    addBounds(p);
    streaming::Binary data;
    const int size = prng_.between(40, 900);
    data.bytes.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) data.bytes += static_cast<char>(prng_.next() & 0xFF);
    add(p, "Picture.Data", std::move(data));
    add(p, "Stretch", streaming::Boolean{true});
    return block;
  }

  ObjectBlock listView() {
    ObjectBlock block = header(Kind::ListView);
    auto& p = block.properties;
    addBounds(p);
    streaming::Collection columns;
    const int count = prng_.between(0, 6);
    for (int i = 0; i < count; ++i) {
      streaming::CollectionItem item;
      add(item.properties, "Caption", text(sentence(1, 2)));
      add(item.properties, "Width", prng_.between(40, 200));
      columns.items.push_back(std::move(item));
    }
    add(p, "Columns", std::move(columns));
    add(p, "ViewStyle", ident("vsReport"));
    add(p, "TabOrder", prng_.between(0, 20));
    return block;
  }

  // Numbers of every kind, chosen so that the writer's 15 digits give the same value back.
  ObjectBlock chart() {
    ObjectBlock block = header(Kind::Chart);
    auto& p = block.properties;
    addBounds(p);
    // A whole number without a suffix would read back as an integer, so Scale is never whole.
    add(p, "Scale", streaming::Float{(2 * prng_.between(-200, 200) + 1) / 8.0});
    add(p, "Ratio", streaming::Single{static_cast<float>(prng_.between(0, 100)) / 4.0F});
    add(p, "Price", streaming::Currency{prng_.between(0, 5000000)});
    add(p, "Created", streaming::DateTime{45000.0 + prng_.between(0, 8000) / 4.0});
    add(p, "MaxPoints", streaming::Int64{5000000000LL + prng_.between(0, 1000000)});
    add(p, "Offset", -prng_.between(1, 500));
    return block;
  }

  ObjectBlock groupBox() {
    ObjectBlock block = header(Kind::GroupBox);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 3)));
    add(p, "TabOrder", prng_.between(0, 20));
    const int controls = prng_.between(2, 5);
    for (int i = 0; i < controls; ++i) block.children.push_back(control(false));
    return block;
  }

  int editCount() const { return std::max(1, counts_[static_cast<std::size_t>(Kind::Edit)]); }

  Prng prng_;
  std::array<int, kKindCount> counts_{};
};

// ---------------------------------------------------------------------------------------------
// The same content as JSON: a block is {"class", "name", "properties": {path: value},
// "children": [...]}; texts are UTF-8 strings, lists and sets arrays, binary data a hex string.

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A lone surrogate becomes U+FFFD, so the JSON text is always valid UTF-8.
std::string toUtf8(std::u16string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char16_t unit = chars[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < chars.size() && chars[i + 1] >= 0xDC00 &&
        chars[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                          (static_cast<char32_t>(chars[i + 1]) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, 0xFFFD);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

void writeJsonString(JsonWriter& json, std::string_view s) {
  json.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
}

void writeJsonProperties(JsonWriter& json, const std::vector<PropertyLine>& lines);

void writeJsonValue(JsonWriter& json, const Value& value) {
  std::visit(
      [&json](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, streaming::Integer>) {
          json.Int(v.value);
        } else if constexpr (std::is_same_v<T, streaming::Int64>) {
          json.Int64(v.value);
        } else if constexpr (std::is_same_v<T, streaming::Float> ||
                             std::is_same_v<T, streaming::DateTime>) {
          json.Double(v.value);
        } else if constexpr (std::is_same_v<T, streaming::Single>) {
          json.Double(static_cast<double>(v.value));
        } else if constexpr (std::is_same_v<T, streaming::Currency>) {
          json.Double(static_cast<double>(v.tenThousandths) / 10000.0);
        } else if constexpr (std::is_same_v<T, streaming::Text>) {
          writeJsonString(json, toUtf8(v.chars));
        } else if constexpr (std::is_same_v<T, streaming::Identifier>) {
          writeJsonString(json, v.name);
        } else if constexpr (std::is_same_v<T, streaming::Boolean>) {
          json.Bool(v.value);
        } else if constexpr (std::is_same_v<T, streaming::Nil> ||
                             std::is_same_v<T, streaming::Null>) {
          json.Null();
        } else if constexpr (std::is_same_v<T, streaming::Set>) {
          json.StartArray();
          for (const auto& member : v.members) writeJsonString(json, member);
          json.EndArray();
        } else if constexpr (std::is_same_v<T, streaming::List>) {
          json.StartArray();
          for (const auto& item : v.items) writeJsonValue(json, item);
          json.EndArray();
        } else if constexpr (std::is_same_v<T, streaming::Collection>) {
          json.StartArray();
          for (const auto& item : v.items) writeJsonProperties(json, item.properties);
          json.EndArray();
        } else if constexpr (std::is_same_v<T, streaming::Binary>) {
          static constexpr std::string_view kHex = "0123456789ABCDEF";
          std::string hex;
          hex.reserve(v.bytes.size() * 2);
          for (const char byte : v.bytes) {
            const auto b = static_cast<unsigned char>(byte);
            hex += kHex[b >> 4];
            hex += kHex[b & 0x0F];
          }
          writeJsonString(json, hex);
        }
      },
      value.v);
}

void writeJsonProperties(JsonWriter& json, const std::vector<PropertyLine>& lines) {
  json.StartObject();
  for (const auto& line : lines) {
    writeJsonString(json, line.path);
    writeJsonValue(json, line.value);
  }
  json.EndObject();
}

void writeJsonBlock(JsonWriter& json, const ObjectBlock& block) {
  json.StartObject();
  json.Key("class");
  writeJsonString(json, block.className);
  json.Key("name");
  writeJsonString(json, block.name);
  json.Key("properties");
  writeJsonProperties(json, block.properties);
  json.Key("children");
  json.StartArray();
  for (const auto& child : block.children) writeJsonBlock(json, child);
  json.EndArray();
  json.EndObject();
}

std::string toJson(const ObjectBlock& root) {
  rapidjson::StringBuffer buffer;
  JsonWriter json(buffer);
  writeJsonBlock(json, root);
  return std::string(buffer.GetString(), buffer.GetSize());
}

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

// Adds panels to the root until its text holds at least kMinTextBytes. The size per panel is
// learnt from a first batch, so the text is written only two or three times.
void build(Corpus& corpus) {
  Generator generator(kSeed);
  corpus.tree = generator.root();
  std::size_t panels = 1024;
  for (;;) {
    while (corpus.tree.children.size() < panels) corpus.tree.children.push_back(generator.panel());
    corpus.text = streaming::writePropertyText(corpus.tree);
    if (corpus.text.size() >= kMinTextBytes) break;
    const double bytesPerPanel =
        static_cast<double>(corpus.text.size()) / static_cast<double>(panels);
    panels = std::max(
        panels + 1,
        static_cast<std::size_t>(static_cast<double>(kMinTextBytes) / bytesPerPanel * 1.01) + 1);
  }
  corpus.flat = streaming::toTree(corpus.tree);
  corpus.json = toJson(corpus.tree);
  corpus.document.Parse(corpus.json.c_str(), corpus.json.size());
#if PRU_HAVE_SIMDJSON
  corpus.paddedJson = simdjson::padded_string(corpus.json);
#endif
}

std::size_t countBlocks(const ObjectBlock& block) {
  std::size_t count = 1;
  for (const auto& child : block.children) count += countBlocks(child);
  return count;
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
  benchmark::AddCustomContext("object_blocks", std::to_string(countBlocks(corpus.tree)));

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

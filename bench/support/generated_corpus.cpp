// The benchmarks' main corpus: a window-like root block of about 64 MB of property text.
#include "bench/support/generated_corpus.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include <pru/proptext/writer.h>
#include "bench/support/corpus_values.h"

namespace bench_support {
namespace {

using pru::proptext::ObjectBlock;

// One sequence feeds the whole corpus, and its draws are taken in the order the code runs. Adding,
// removing or moving a single draw changes the values that come after it, so figures measured
// before and after such an edit belong to different texts.
constexpr std::uint64_t kSeed = 0x5052550000000001;  // fixed, so every run reads the same text

constexpr std::array<std::string_view, 4> kAligns = {"alNone", "alTop", "alBottom", "alClient"};
constexpr std::array<std::string_view, 3> kScrollBars = {"ssNone", "ssVertical", "ssBoth"};

// The enumerators serve as indexes into kBaseNames and counts_, so their order must match the
// names below.
enum class Kind { Panel, Button, Label, Edit, Memo, CheckBox, Image, ListView, Chart, GroupBox };
// Must equal the number of enumerators in Kind. With a larger count the array below would end in
// empty names; with a smaller one it would not compile.
constexpr std::size_t kKindCount = 10;

constexpr std::array<std::string_view, kKindCount> kBaseNames = {
    "Panel",    "Button", "Label",    "Edit",  "Memo",
    "CheckBox", "Image",  "ListView", "Chart", "GroupBox"};

// Builds the tree. Each kind of block carries the lines such a control has in a real file.
class Generator : CorpusValues {
 public:
  explicit Generator(std::uint64_t seed) : CorpusValues(seed) {}

  // Gives the root without children; generateCorpus appends the panels. Most lines are fixed, but
  // addFont draws from the sequence, so calling this before or after the first panel gives
  // different corpora.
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
    add(p, "OldCreateOrder", pru::proptext::Boolean{false});
    add(p, "Visible", pru::proptext::Boolean{true});
    add(p, "PixelsPerInch", 96);
    add(p, "TextHeight", 13);
    return block;
  }

  // A container one level below the root, holding controls two and three levels deep.
  ObjectBlock panel() {
    // The header comes before the children, so a panel takes its number before the controls inside
    // it take theirs.
    ObjectBlock block = header(Kind::Panel);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Align", ident(prng().pick(kAligns)));
    add(p, "BevelOuter", ident("bvNone"));
    add(p, "Caption", text(u""));
    add(p, "Color", ident(prng().pick(kColors)));
    add(p, "TabOrder", prng().between(0, 20));
    const int controls = prng().between(3, 10);
    // Group boxes are allowed at this level only.
    for (int i = 0; i < controls; ++i) block.children.push_back(control(true));
    return block;
  }

 private:
  ObjectBlock header(Kind kind) {
    const auto k = static_cast<std::size_t>(kind);
    ObjectBlock block;
    // The counters start at zero and go up before use, so the first panel is Panel1. They run on
    // through the whole corpus, which keeps each generated name unique in the tree.
    block.name = std::string(kBaseNames[k]) + std::to_string(++counts_[k]);
    block.className = std::string(1, 'T').append(kBaseNames[k]);
    return block;
  }

  // A control two levels deep (inside a panel) or three (inside a group box).
  ObjectBlock control(bool mayNest) {
    // The limits below are cumulative, so each kind's share is the gap to the limit before it: 25
    // in 100 are buttons, 20 labels, 12 edits, and so on.
    const int roll = prng().between(1, 100);
    if (roll <= 25) return button();
    if (roll <= 45) return label();
    if (roll <= 57) return edit();
    if (roll <= 67) return memo();
    if (roll <= 75) return checkBox();
    if (roll <= 80) return image();
    if (roll <= 85) return listView();
    // Inside a group box the group box share goes to charts as well: a roll of 95 gives a group
    // box in a panel but a chart in a group box. This is what ends the recursion between control
    // and groupBox.
    if (roll <= 90 || !mayNest) return chart();
    return groupBox();
  }

  ObjectBlock button() {
    ObjectBlock block = header(Kind::Button);
    auto& p = block.properties;
    addBounds(p);
    // Each anchor is drawn on its own, so the set may come out empty.
    if (prng().percent(40)) add(p, "Anchors", members(kAnchors, 50));
    add(p, "Caption", text(sentence(1, 4)));
    if (prng().percent(20)) add(p, "Font.Style", members(kFontStyles, 40));
    add(p, "TabOrder", prng().between(0, 20));
    add(p, "OnClick", ident(block.name + "Click"));
    return block;
  }

  ObjectBlock label() {
    ObjectBlock block = header(Kind::Label);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 6)));
    if (prng().percent(40)) {
      addFont(p);
      add(p, "ParentFont", pru::proptext::Boolean{false});
    }
    if (prng().percent(15)) {
      // Points to the newest edit made so far in the corpus, in whichever panel it is: after
      // twelve edits, Root.Edit12.
      add(p, "FocusControl", ident("Root.Edit" + std::to_string(editCount())));
    }
    return block;
  }

  ObjectBlock edit() {
    ObjectBlock block = header(Kind::Edit);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Hint", text(sentence(8, 22)));  // often longer than one line of 64 characters
    add(p, "MaxLength", prng().between(0, 255));
    add(p, "ShowHint", pru::proptext::Boolean{true});
    add(p, "TabOrder", prng().between(0, 20));
    // No words at all is a possible draw, so empty texts occur too.
    add(p, "Text", text(sentence(0, 3)));
    if (prng().percent(30)) add(p, "PopupMenu", pru::proptext::Nil{});
    return block;
  }

  ObjectBlock memo() {
    ObjectBlock block = header(Kind::Memo);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Color", ident(prng().pick(kColors)));
    pru::proptext::List lines;
    const int count = prng().between(1, 14);
    for (int i = 0; i < count; ++i) {
      // A draw of zero words gives an empty line, which may still get the tab or the blank below.
      std::u16string line = sentence(0, 12);
      // The two endings are drawn separately, so about one line in fifty ends in a tab followed by
      // a blank.
      if (prng().percent(10)) line += u'\t';
      if (prng().percent(20)) line += u' ';
      lines.items.emplace_back(pru::proptext::Text{std::move(line)});
    }
    add(p, "Lines.Strings", std::move(lines));
    add(p, "ScrollBars", ident(prng().pick(kScrollBars)));
    add(p, "TabOrder", prng().between(0, 20));
    return block;
  }

  ObjectBlock checkBox() {
    ObjectBlock block = header(Kind::CheckBox);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 5)));
    add(p, "Checked", pru::proptext::Boolean{prng().percent(50)});
    add(p, "State", ident(prng().percent(50) ? "cbChecked" : "cbUnchecked"));
    add(p, "TabOrder", prng().between(0, 20));
    return block;
  }

  ObjectBlock image() {
    ObjectBlock block = header(Kind::Image);
    auto& p = block.properties;
    addBounds(p);
    pru::proptext::Binary data;
    const int size = prng().between(40, 900);
    data.bytes.reserve(static_cast<std::size_t>(size));
    // Each byte costs one full draw and keeps its lowest eight bits, so any byte value can occur,
    // zero included.
    for (int i = 0; i < size; ++i) data.bytes += static_cast<char>(prng().next() & 0xFF);
    add(p, "Picture.Data", std::move(data));
    add(p, "Stretch", pru::proptext::Boolean{true});
    return block;
  }

  ObjectBlock listView() {
    ObjectBlock block = header(Kind::ListView);
    auto& p = block.properties;
    addBounds(p);
    pru::proptext::Collection columns;
    // Zero is included, so some list views carry an empty collection.
    const int count = prng().between(0, 6);
    for (int i = 0; i < count; ++i) {
      pru::proptext::CollectionItem item;
      // Items are bare property lists: they have no name, use no counter and are not blocks for
      // countBlocks.
      add(item.properties, "Caption", text(sentence(1, 2)));
      add(item.properties, "Width", prng().between(40, 200));
      columns.items.push_back(std::move(item));
    }
    add(p, "Columns", std::move(columns));
    add(p, "ViewStyle", ident("vsReport"));
    add(p, "TabOrder", prng().between(0, 20));
    return block;
  }

  // Numbers of every kind, chosen so that the writer's 15 digits give the same value back.
  ObjectBlock chart() {
    ObjectBlock block = header(Kind::Chart);
    auto& p = block.properties;
    addBounds(p);
    // A whole number without a suffix would read back as an integer, so Scale is never whole.
    add(p, "Scale", pru::proptext::Float{(2 * prng().between(-200, 200) + 1) / 8.0});
    // Quarters from 0 to 25, which a float holds exactly: a draw of 25 gives 6.25.
    add(p, "Ratio", pru::proptext::Single{static_cast<float>(prng().between(0, 100)) / 4.0F});
    // The count is in ten-thousandths, so the largest draw stands for 500.
    add(p, "Price", pru::proptext::Currency{prng().between(0, 5000000)});
    add(p, "Created", pru::proptext::DateTime{45000.0 + prng().between(0, 8000) / 4.0});
    // The base is already beyond 32 bits, so the value needs the wider type. The LL suffix makes
    // the sum 64 bits wide although between returns an int.
    add(p, "MaxPoints", pru::proptext::Int64{5000000000LL + prng().between(0, 1000000)});
    add(p, "Offset", -prng().between(1, 500));
    return block;
  }

  ObjectBlock groupBox() {
    ObjectBlock block = header(Kind::GroupBox);
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 3)));
    add(p, "TabOrder", prng().between(0, 20));
    const int controls = prng().between(2, 5);
    // Passing false keeps a group box from holding another one.
    for (int i = 0; i < controls; ++i) block.children.push_back(control(false));
    return block;
  }

  // At least 1, so that a label made before any edit still gets a name with a number from 1 up.
  int editCount() const { return std::max(1, counts_[static_cast<std::size_t>(Kind::Edit)]); }

  std::array<int, kKindCount> counts_{};
};

}  // namespace

// The size per panel is learnt from a first batch, so the text is written only two or three
// times.
GeneratedCorpus generateCorpus(std::size_t minTextBytes) {
  // The tree only grows: a round that falls short keeps its panels and adds more, then the whole
  // tree is written again. No panel is added after the last write, so text and tree match on
  // return.
  GeneratedCorpus corpus;
  Generator generator(kSeed);
  corpus.tree = generator.root();
  // Also the smallest corpus there is: even a request for zero bytes gives 1024 panels.
  std::size_t panels = 1024;
  for (;;) {
    while (corpus.tree.children.size() < panels) corpus.tree.children.push_back(generator.panel());
    corpus.text = pru::proptext::writePropertyText(corpus.tree);
    if (corpus.text.size() >= minTextBytes) break;
    const double bytesPerPanel =
        static_cast<double>(corpus.text.size()) / static_cast<double>(panels);
    // If 1024 panels took 10,240,000 bytes and 64,000,000 are wanted, a panel takes 10,000, so
    // 6400 are needed; one per cent more and one on top give 6465. The margin covers panels that
    // turn out smaller than the first ones, and panels + 1 makes each round grow, so the loop
    // cannot stall.
    panels = std::max(
        panels + 1,
        static_cast<std::size_t>(static_cast<double>(minTextBytes) / bytesPerPanel * 1.01) + 1);
  }
  return corpus;
}

std::size_t countBlocks(const ObjectBlock& block) {
  // Starts at one for the block itself, so a block without children gives 1.
  std::size_t count = 1;
  for (const auto& child : block.children) count += countBlocks(child);
  return count;
}

}  // namespace bench_support

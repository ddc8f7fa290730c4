// The benchmarks' second corpus: many small files shaped like real window files.
#include "bench/support/window_corpus.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include <pru/proptext/writer.h>
#include "bench/support/corpus_values.h"

namespace bench_support {
namespace {

using pru::proptext::ObjectBlock;
using pru::proptext::PropertyLine;

// One sequence runs through all the forms, so a form's content depends on those made before it: a
// change in what one form draws alters the forms after it.
constexpr std::uint64_t kSeed = 0x5052550000000002;

constexpr std::array<std::string_view, 3> kBorderStyles = {"bsDialog", "bsSingle", "bsSizeable"};
constexpr std::array<std::string_view, 3> kPositions = {"poScreenCenter", "poDesigned",
                                                        "poMainFormCenter"};
constexpr std::array<std::string_view, 3> kComboStyles = {"csDropDown", "csDropDownList",
                                                          "csSimple"};

// One form at a time; the control counters start again with each form, as in a real file.
class WindowGenerator : CorpusValues {
 public:
  explicit WindowGenerator(std::uint64_t seed) : CorpusValues(seed) {}

  // The number only goes into the name and class, so 3 gives Form3 of class TForm3. The content
  // comes from where the sequence stands, and two calls with the same number differ.
  ObjectBlock form(int number) {
    // Must come before the first header call, or the names would go on counting from the form
    // before. The random sequence is not reset.
    counts_ = {};
    ObjectBlock block;
    block.name = "Form" + std::to_string(number);
    block.className = std::string(1, 'T').append(block.name);
    auto& p = block.properties;
    add(p, "Left", prng().between(0, 600));
    add(p, "Top", prng().between(0, 400));
    if (prng().percent(30)) add(p, "BorderStyle", ident(prng().pick(kBorderStyles)));
    add(p, "Caption", text(sentence(1, 4)));
    add(p, "ClientHeight", prng().between(120, 600));
    add(p, "ClientWidth", prng().between(160, 800));
    add(p, "Color", ident("clBtnFace"));
    add(p, "Font.Charset", ident("DEFAULT_CHARSET"));
    add(p, "Font.Color", ident("clWindowText"));
    add(p, "Font.Height", -11);
    // A plain literal takes the ASCII overload, which widens each character as it stands; a text
    // with other characters needs the u prefix.
    add(p, "Font.Name", text("MS Sans Serif"));
    // An empty set, so the line is there in each form without naming a style.
    add(p, "Font.Style", pru::proptext::Set{});
    if (prng().percent(20)) add(p, "Menu", ident("MainMenu1"));
    add(p, "OldCreateOrder", pru::proptext::Boolean{false});
    if (prng().percent(50)) add(p, "Position", ident(prng().pick(kPositions)));
    if (prng().percent(50)) add(p, "OnCreate", ident("FormCreate"));
    add(p, "PixelsPerInch", 96);
    add(p, "TextHeight", 13);
    const int controls = prng().between(8, 48);
    for (int i = 0; i < controls; ++i) block.children.push_back(control(true));
    // Made after the controls and at most once per form, so with the counters reset its name is
    // MainMenu1.
    if (prng().percent(20)) block.children.push_back(mainMenu());
    return block;
  }

 private:
  // Unscoped, so that the enumerators index counts_ without a cast. New kinds go before kKinds,
  // which gives the array its size.
  enum Kind {
    Label,
    Edit,
    Button,
    CheckBox,
    ComboBox,
    ListBox,
    RadioGroup,
    Memo,
    Panel,
    GroupBox,
    MainMenu,
    MenuItem,
    kKinds
  };

  // The counter and the name arrive separately, so the caller must pass a pair that belongs
  // together. The third call with Edit and "Edit" in a form gives Edit3 of class TEdit.
  ObjectBlock header(Kind kind, std::string_view baseName) {
    ObjectBlock block;
    block.name = std::string(baseName) + std::to_string(++counts_[kind]);
    block.className = std::string(1, 'T').append(baseName);
    return block;
  }

  ObjectBlock control(bool mayNest) {
    // Cumulative limits again: 28 in 100 are labels, 20 edits, 15 buttons, and the last 8
    // containers.
    const int roll = prng().between(1, 100);
    if (roll <= 28) return label();
    if (roll <= 48) return edit();
    if (roll <= 63) return button();
    if (roll <= 71) return checkBox();
    if (roll <= 79) return comboBox();
    if (roll <= 83) return listBox();
    if (roll <= 87) return radioGroup();
    // Inside a container the rolls from 93 to 100 give memos too, which raises their share from 5
    // to 13 in 100. It also ends the recursion, since only container calls back into control.
    if (roll <= 92 || !mayNest) return memo();
    return container();
  }

  // Drawn without regard to the other controls, so the numbers can repeat and leave gaps within a
  // form.
  void addTabOrder(std::vector<PropertyLine>& p) { add(p, "TabOrder", prng().between(0, 30)); }

  ObjectBlock label() {
    ObjectBlock block = header(Label, "Label");
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 3)));
    // Names the edit that would come next rather than one already made: after two edits, Edit3.
    // Labels usually stand before the field they belong to.
    if (prng().percent(20))
      add(p, "FocusControl", ident("Edit" + std::to_string(counts_[Edit] + 1)));
    return block;
  }

  ObjectBlock edit() {
    ObjectBlock block = header(Edit, "Edit");
    auto& p = block.properties;
    addBounds(p);
    addTabOrder(p);
    // The line may be left out, or be there with an empty text when zero words are drawn.
    if (prng().percent(40)) add(p, "Text", text(sentence(0, 2)));
    return block;
  }

  ObjectBlock button() {
    ObjectBlock block = header(Button, "Button");
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 2)));
    if (prng().percent(15)) add(p, "Default", pru::proptext::Boolean{true});
    if (prng().percent(15)) add(p, "ModalResult", prng().between(1, 8));
    addTabOrder(p);
    // Built from the name that header gave, so Button2 gets Button2Click.
    add(p, "OnClick", ident(block.name + "Click"));
    return block;
  }

  ObjectBlock checkBox() {
    ObjectBlock block = header(CheckBox, "CheckBox");
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 3)));
    if (prng().percent(30)) add(p, "Checked", pru::proptext::Boolean{true});
    addTabOrder(p);
    return block;
  }

  ObjectBlock comboBox() {
    ObjectBlock block = header(ComboBox, "ComboBox");
    auto& p = block.properties;
    addBounds(p);
    add(p, "Style", ident(prng().pick(kComboStyles)));
    add(p, "ItemHeight", 13);
    // The item count is drawn first, then the words of each item.
    add(p, "Items.Strings", textList(prng().between(2, 12), 1, 2));
    addTabOrder(p);
    return block;
  }

  ObjectBlock listBox() {
    ObjectBlock block = header(ListBox, "ListBox");
    auto& p = block.properties;
    addBounds(p);
    add(p, "ItemHeight", 13);
    add(p, "Items.Strings", textList(prng().between(3, 20), 1, 3));
    addTabOrder(p);
    return block;
  }

  ObjectBlock radioGroup() {
    ObjectBlock block = header(RadioGroup, "RadioGroup");
    auto& p = block.properties;
    addBounds(p);
    add(p, "Caption", text(sentence(1, 2)));
    add(p, "ItemIndex", prng().between(-1, 2));
    add(p, "Items.Strings", textList(prng().between(2, 5), 1, 2));
    addTabOrder(p);
    return block;
  }

  ObjectBlock memo() {
    ObjectBlock block = header(Memo, "Memo");
    auto& p = block.properties;
    addBounds(p);
    // Zero words are allowed, so a memo can hold empty lines.
    add(p, "Lines.Strings", textList(prng().between(1, 5), 0, 6));
    if (prng().percent(30)) add(p, "ScrollBars", ident("ssVertical"));
    addTabOrder(p);
    return block;
  }

  ObjectBlock container() {
    // One draw settles both the kind and the lines that go with it. Only the chosen header call
    // runs, so only that kind's counter goes up.
    const bool panel = prng().percent(50);
    ObjectBlock block = panel ? header(Panel, "Panel") : header(GroupBox, "GroupBox");
    auto& p = block.properties;
    addBounds(p);
    if (panel) {
      add(p, "BevelOuter", ident("bvNone"));
      add(p, "Caption", text(""));
    } else {
      add(p, "Caption", text(sentence(1, 2)));
    }
    addTabOrder(p);
    const int controls = prng().between(2, 6);
    // Passing false means that the controls in here hold no further containers, so blocks go at
    // most three deep on this path: form, container, control.
    for (int i = 0; i < controls; ++i) block.children.push_back(control(false));
    return block;
  }

  // Builds two levels of items below the menu: the entries of the bar, and the commands in each.
  ObjectBlock mainMenu() {
    ObjectBlock block = header(MainMenu, "MainMenu");
    add(block.properties, "Left", prng().between(0, 300));
    add(block.properties, "Top", prng().between(0, 200));
    const int menus = prng().between(2, 5);
    for (int i = 0; i < menus; ++i) {
      // Both levels share one counter, and an entry takes its number before its commands. An entry
      // with two commands is MenuItem1 holding MenuItem2 and MenuItem3, and the next entry is
      // MenuItem4.
      ObjectBlock menu = header(MenuItem, "MenuItem");
      add(menu.properties, "Caption", text(sentence(1, 1)));
      const int items = prng().between(2, 7);
      for (int j = 0; j < items; ++j) {
        ObjectBlock item = header(MenuItem, "MenuItem");
        add(item.properties, "Caption", text(sentence(1, 2)));
        if (prng().percent(30)) add(item.properties, "ShortCut", prng().between(16384, 16474));
        add(item.properties, "OnClick", ident(item.name + "Click"));
        // The item is moved from here, so its name has to be used before this line.
        menu.children.push_back(std::move(item));
      }
      block.children.push_back(std::move(menu));
    }
    return block;
  }

  // Zeroed at the start and again by form, and raised before use, so numbering begins at 1.
  std::array<int, kKinds> counts_{};
};

}  // namespace

// Adds whole forms until the total is reached, so the result goes over the minimum by less than
// the last form's size. A minimum of zero gives no forms at all.
WindowCorpus generateWindowFiles(std::size_t minTotalBytes) {
  WindowCorpus corpus;
  WindowGenerator generator(kSeed);
  while (corpus.totalBytes < minTotalBytes) {
    // Numbered from the trees held so far, so the first is Form1 and the names never repeat within
    // the corpus.
    ObjectBlock tree = generator.form(static_cast<int>(corpus.trees.size()) + 1);
    std::string text = pru::proptext::writePropertyText(tree);
    // The size is read before the text is moved away below.
    corpus.totalBytes += text.size();
    // Tree and text are added in the same turn, so the same index in both lists means the same
    // form.
    corpus.trees.push_back(std::move(tree));
    corpus.texts.push_back(std::move(text));
  }
  return corpus;
}

}  // namespace bench_support

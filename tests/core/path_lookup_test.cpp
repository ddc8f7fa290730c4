// Values found by the paths that proptext diff prints, on the flat and the nested tree alike,
// and blocks by their names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>

namespace {

using namespace pru::proptext;

constexpr char kForm[] =
    "object Form1: TForm1\n"
    "  Left = 1\n"
    "  Font.Height = -11\n"
    "  Font = 7\n"
    "  Left = 2\n"
    "  Grid = <\n"
    "    item\n"
    "      Width = 50\n"
    "    end\n"
    "    item\n"
    "      Width = 60\n"
    "    end>\n"
    "  object Memo1: TMemo\n"
    "    Lines.Strings = (\n"
    "      'one'\n"
    "      ('two' 'three'))\n"
    "  end\n"
    "  object TTimer\n"
    "    Interval = 9\n"
    "  end\n"
    "  object Memo1: TMemo\n"
    "    Tag = 3\n"
    "  end\n"
    "end\n";

// The value's one-line form, or "none".
std::string formOf(std::optional<ValueRef> value) {
  if (!value) return "none";
  if (value->is(NodeKind::Text)) return value->get<std::string>();
  if (value->is(NodeKind::List)) return "list";
  return std::to_string(value->get<std::int64_t>());
}

std::string formOf(const Value* value) {
  if (value == nullptr) return "none";
  if (const Text* text = value->get<Text>())
    return std::string(text->chars.begin(), text->chars.end());
  if (value->is<List>()) return "list";
  if (const Integer* i = value->get<Integer>()) return std::to_string(i->value);
  return "other";
}

TEST(PathLookup, FindsWhatTheDiffNamesOnBothTrees) {
  const PropertyTree tree = readPropertyText(kForm);
  const ObjectBlock nested = toBlock(tree);
  const struct {
    const char* path;
    const char* form;
  } cases[] = {
      {"Form1.Left", "1"},
      {"Form1.Left@2", "2"},
      {"Form1.Left@3", "none"},
      {"Form1.Font.Height", "-11"},  // a dotted line path, beside a line Font
      {"Form1.Font", "7"},
      {"Form1.Grid[1].Width", "60"},
      {"Form1.Grid[2].Width", "none"},
      {"Form1.Memo1.Lines.Strings[0]", "one"},
      {"Form1.Memo1.Lines.Strings[1]", "list"},
      {"Form1.Memo1.Lines.Strings[1][1]", "three"},
      {"Form1.Memo1.Lines.Strings[", "none"},
      {"Form1.TTimer.Interval", "9"},  // a block without a name, by its class
      {"Form1.Memo1@2.Tag", "3"},
      {"Form1.Memo1.Tag", "none"},
      {"Form1.Memo1", "none"},  // a block is no value
      {"Form1.Lef", "none"},
      {"Memo1.Tag", "none"},  // the path begins with the outermost block
      {"", "none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formOf(tree.find(c.path)), c.form) << c.path;
    EXPECT_EQ(formOf(find(nested, c.path)), c.form) << c.path;
  }
}

TEST(PathLookup, BlocksByName) {
  const PropertyTree tree = readPropertyText(kForm);
  ASSERT_TRUE(tree.component("Memo1"));
  EXPECT_EQ(formOf(tree.component("Memo1")->find("Memo1.Lines.Strings[0]")), "one");
  EXPECT_EQ(tree.component("Form1")->index(), 0u);
  EXPECT_FALSE(tree.component("TTimer"));  // a class is no name
  EXPECT_EQ(tree.root().child("Memo1")->className(), "TMemo");
  EXPECT_FALSE(tree.root().child("Form1"));
  const PropertyTree empty;
  EXPECT_FALSE(empty.find("Form1.Left"));

  ObjectBlock nested = toBlock(tree);
  ASSERT_NE(findComponent(nested, "Memo1"), nullptr);
  EXPECT_EQ(findComponent(nested, "Memo1")->properties[0].path, "Lines.Strings");
  // The nested tree's values can be changed where they are found.
  *find(nested, "Form1.Memo1@2.Tag") = Integer{4};
  const PropertyTree changed = toTree(nested);
  EXPECT_EQ(formOf(changed.find("Form1.Memo1@2.Tag")), "4");
}

}  // namespace

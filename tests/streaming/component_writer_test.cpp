// The component writer on the test class: every kind of value, stored rules and defaults,
// references, events, defined properties and nested blocks.
#include "streaming/component_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/method.h"
#include "tests/platform/expect_failure.h"
#include "tests/support/test_thing.h"
#include "tests/support/tree_printer.h"

namespace streaming {
namespace {

using testing_support::expectFailure;
using testing_support::TThing;
using testing_support::TThingChild;
using testing_support::TThingGadget;

// A thing's lines with nothing set: the properties without a default.
const std::vector<PropertyLine> kBareLines = {
    {"Count", Integer{0}}, {"Ready", Boolean{false}}, {"Flags", Set{}}};

// It has the signature of an event handler but is no method of a class, so there is no published
// name the writer could give for it.
void foreignHandler(platform::TPersistent&, platform::TPersistent*) {}

class ComponentWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::registerThingClasses();
    thing.SetName("Thing1");
  }

  // Owner and parent are separate: the owner keeps the component alive, and the parent decides in
  // whose block it is written. With a null parent, the child stays as insertion left it.
  TThingChild& addChild(platform::TComponent& owner, const std::string& name,
                        platform::TComponent* parent) {
    auto& child = owner.InsertComponent(std::make_unique<TThingChild>());
    child.SetName(name);
    if (parent != nullptr) child.SetParentComponent(parent);
    return child;
  }

  TThing thing;
};

TEST_F(ComponentWriterTest, ABareThingWritesItsHeaderAndThePropertiesWithoutDefault) {
  const ObjectBlock block = toBlock(writeComponent(thing));
  // The whole block is compared, so an extra line or a nested block would fail the test as surely
  // as a missing one.
  EXPECT_EQ(block, (ObjectBlock{BlockKind::Object, "Thing1", "TThing", {}, kBareLines, {}}));
}

TEST_F(ComponentWriterTest, EveryPropertySetWritesItsLinesInClassOrder) {
  // The gadget is created first because Buddy is to point to it, and it needs its name, since a
  // reference is written as a name.
  auto& other = thing.InsertComponent(std::make_unique<TThingGadget>());
  other.SetName("Gadget1");
  thing.SetTag(-4);
  thing.SetCount(12);
  thing.SetShade(2);
  thing.SetBig(5'000'000'000);
  thing.SetMode(testing_support::ThingMode::Fast);
  thing.SetActive(true);
  thing.SetReady(true);
  // The bits are combined in one order and expected in the other: the elements come out in the
  // order of the set's members, stBold first.
  thing.SetStyles(testing_support::stUnderline | testing_support::stBold);
  thing.SetFlags(testing_support::flTwo);
  thing.SetCaption("Cap");
  // Caption is written only while ParentCaption is false. Without this call, the "Cap" set above
  // would leave no line.
  thing.SetParentCaption(false);
  thing.SetHint("grabaci\xF3n");
  thing.Part().SetSize(3);
  thing.Part().SetLabel("L");
  thing.Part().Detail().SetLevel(9);
  thing.Part().notes = {"n1", "n2"};
  thing.SetBuddy(&other);
  thing.SetOnPing({&thing, &platform::methodThunk<TThing, &TThing::ThingPong>});
  thing.items = {"a", ""};
  // No line is expected for secret, although the reader accepts one. Stamp is the reverse: it is
  // written here, while the reader reports it as a property that does not exist.
  thing.secret = true;
  thing.stamp = 7;

  // The lines follow the order of the class, not that of the calls above. Owned objects add no
  // block of their own: their properties stand in place with the path in front, as in
  // Part.Detail.Level.
  const std::vector<PropertyLine> expected = {
      {"Tag", Integer{-4}},
      {"Count", Integer{12}},
      {"Shade", Identifier{"shGreen"}},
      {"Big", Int64{5'000'000'000}},
      {"Mode", Identifier{"mdFast"}},
      {"Active", Boolean{true}},
      {"Ready", Boolean{true}},
      {"Styles", Set{{"stBold", "stUnderline"}}},
      {"Flags", Set{{"flTwo"}}},
      {"Caption", Text{u"Cap"}},
      {"ParentCaption", Boolean{false}},
      {"Hint", Text{u"grabaci\u00F3n"}},
      {"Part.Size", Integer{3}},
      {"Part.Label", Text{u"L"}},
      {"Part.Detail.Level", Integer{9}},
      {"Part.Notes", List{{Text{u"n1"}, Text{u"n2"}}}},
      {"Buddy", Identifier{"Gadget1"}},
      {"OnPing", Identifier{"ThingPong"}},
      {"Items", List{{Text{u"a"}, Text{u""}}}},
      {"Stamp", Integer{7}},
  };
  EXPECT_EQ(toBlock(writeComponent(thing)).properties, expected);
}

// The setter works on a fresh thing, and lines has to be the complete result, so a case that
// should write nothing expects kBareLines.
struct ValueCase {
  const char* name;
  std::function<void(TThing&)> set;
  std::vector<PropertyLine> lines;  // the whole block's lines
};

class ComponentWriterValueTest : public ComponentWriterTest,
                                 public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ComponentWriterValueTest, WritesTheValueAsItsKindAsks) {
  GetParam().set(thing);
  EXPECT_EQ(toBlock(writeComponent(thing)).properties, GetParam().lines);
}

// These are the three lines of kBareLines taken apart, so that a case can put its own line where
// the class order wants it: Shade falls between Count and Ready, Hint after Flags.
const PropertyLine kCount{"Count", Integer{0}};
const PropertyLine kReady{"Ready", Boolean{false}};
const PropertyLine kFlags{"Flags", Set{}};

// A property is left out when it equals its default, not when it is empty: Styles defaults to
// stBold, so the empty set is written. A value with two map names gets the first, so 1 gives shRed
// and never shCrimson. Whole numbers stay Integer down to -2147483648, and 2147483648 becomes
// Int64.
INSTANTIATE_TEST_SUITE_P(
    Values, ComponentWriterValueTest,
    ::testing::Values(
        ValueCase{"IntegerAtItsDefault", [](TThing& t) { t.SetTag(0); }, kBareLines},
        ValueCase{"IntegerNegative",
                  [](TThing& t) { t.SetTag(-11); },
                  {{"Tag", Integer{-11}}, kCount, kReady, kFlags}},
        ValueCase{"IntegerWithoutDefaultAtZero", [](TThing& t) { t.SetCount(0); }, kBareLines},
        ValueCase{"MapGivesTheFirstEntryOfAValue",
                  [](TThing& t) { t.SetShade(1); },
                  {kCount, {"Shade", Identifier{"shRed"}}, kReady, kFlags}},
        ValueCase{"MapWithoutEntryGivesTheNumber",
                  [](TThing& t) { t.SetShade(7); },
                  {kCount, {"Shade", Integer{7}}, kReady, kFlags}},
        ValueCase{"MapAtItsDefault", [](TThing& t) { t.SetShade(0); }, kBareLines},
        ValueCase{"LowestInt32",
                  [](TThing& t) { t.SetBig(-2147483648LL); },
                  {kCount, {"Big", Integer{-2147483647 - 1}}, kReady, kFlags}},
        ValueCase{"BeyondInt32",
                  [](TThing& t) { t.SetBig(2147483648LL); },
                  {kCount, {"Big", Int64{2147483648LL}}, kReady, kFlags}},
        ValueCase{"EnumerationMember",
                  [](TThing& t) { t.SetMode(testing_support::ThingMode::Slow); },
                  {kCount, {"Mode", Identifier{"mdSlow"}}, kReady, kFlags}},
        ValueCase{"BooleanAtItsDefault", [](TThing& t) { t.SetActive(false); }, kBareLines},
        ValueCase{"EmptySetDiffersFromTheDefault",
                  [](TThing& t) { t.SetStyles(0); },
                  {kCount, kReady, {"Styles", Set{}}, kFlags}},
        ValueCase{"SetAtItsDefault", [](TThing& t) { t.SetStyles(testing_support::stBold); },
                  kBareLines},
        ValueCase{"SetBitsBeyondItsMembersAreLeftOut",
                  [](TThing& t) { t.SetStyles(0xF0 | testing_support::stItalic); },
                  {kCount, kReady, {"Styles", Set{{"stItalic"}}}, kFlags}},
        ValueCase{"CaptionNotStoredWhileItFollows", [](TThing& t) { t.SetCaption("x"); },
                  kBareLines},
        ValueCase{"EmptyStoredCaptionWritesNothing",
                  [](TThing& t) { t.SetParentCaption(false); },
                  {kCount, kReady, kFlags, {"ParentCaption", Boolean{false}}}},
        ValueCase{"TextFromTheCodePage",
                  [](TThing& t) { t.SetHint("\x80 it's"); },
                  {kCount, kReady, kFlags, {"Hint", Text{u"\u20AC it's"}}}},
        ValueCase{"OwnedObjectAtItsDefaultsWritesNothing", [](TThing& t) { t.Part().SetSize(0); },
                  kBareLines},
        ValueCase{"NestedOwnedObjectPrefixesTwice",
                  [](TThing& t) { t.Part().Detail().SetLevel(-1); },
                  {kCount, kReady, kFlags, {"Part.Detail.Level", Integer{-1}}}},
        ValueCase{"UnsetEventWritesNothing", [](TThing& t) { t.SetOnPing({}); }, kBareLines},
        ValueCase{"HandlerThatIsNoPublishedMethod",
                  [](TThing& t) {
                    // The object is a valid one and only the code is unknown, so it is the missing
                    // method name that makes the writer leave the event out, without an error.
                    t.SetOnPing({&t, &foreignHandler});
                  },
                  kBareLines},
        ValueCase{"DefinedNeverWritten", [](TThing& t) { t.secret = true; }, kBareLines}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentWriterTest, AReferenceIsNamedFromTheRoot) {
  TThing outsider;  // a form of its own, not owned by the root
  outsider.SetName("Other");
  TThingChild& inner = addChild(thing, "Inner", nullptr);
  TThingChild& deeper = addChild(inner, "Deeper", nullptr);
  TThingChild& deepest = addChild(deeper, "Deepest", nullptr);
  TThingChild& foreign = addChild(outsider, "Foreign", nullptr);
  TThing unnamedOwner;
  TThingChild& orphan = addChild(unnamedOwner, "Orphan", nullptr);
  TThingChild& unnamed = addChild(thing, "", nullptr);
  TThingChild alone;
  alone.SetName("Alone");

  struct Case {
    platform::TComponent* target;
    std::vector<PropertyLine> expected;
  };
  // A component below the root is named by its chain of owners, and one owned by another named
  // form by that form and its name. One without an owner, or whose owner has no name, gets Owner
  // after its own name. An unnamed target writes no line. The null case stands last, so the thing
  // no longer refers to a local when the locals are destroyed.
  const std::vector<Case> cases = {
      {&inner, {{"Buddy", Identifier{"Inner"}}}},
      {&deeper, {{"Buddy", Identifier{"Inner.Deeper"}}}},
      {&deepest, {{"Buddy", Identifier{"Inner.Deeper.Deepest"}}}},
      {&foreign, {{"Buddy", Identifier{"Other.Foreign"}}}},
      {&outsider, {{"Buddy", Identifier{"Other.Owner"}}}},
      {&orphan, {{"Buddy", Identifier{"Orphan.Owner"}}}},
      {&alone, {{"Buddy", Identifier{"Alone.Owner"}}}},
      {&unnamed, {}},
      {nullptr, {}},
  };
  for (const Case& c : cases) {
    thing.SetBuddy(c.target);
    // Buddy comes after the three bare lines in class order, so appending the expected line puts
    // it in the right place.
    std::vector<PropertyLine> expected = kBareLines;
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(toBlock(writeComponent(thing)).properties, expected)
        << (c.target ? c.target->Name() : "nullptr");
  }
}

TEST_F(ComponentWriterTest, NestedBlocksFollowWithTheRootAsTheirReference) {
  TThingChild& first = addChild(thing, "First", &thing);
  // The thing owns Second, but its parent is First, so its block is expected inside First and not
  // beside it.
  TThingChild& second = addChild(thing, "Second", &first);
  // The gadget is given no parent, yet it is expected directly under the root, after First.
  auto& gadget = thing.InsertComponent(std::make_unique<TThingGadget>());
  gadget.SetName("Gadget1");
  gadget.SetTag(5);
  // Names are given from the view of the root at every depth, so inside First the word Owner means
  // the thing and not First.
  first.SetBuddy(&thing);
  first.SetOnPing({&thing, &platform::methodThunk<TThing, &TThing::ThingPing>});
  second.SetSize(2);
  second.SetBuddy(&gadget);

  // First has a Size line with 0 because a child's Size has no default, whereas Tag and the Size
  // of an owned Part are left out at 0.
  const ObjectBlock expected{
      BlockKind::Object,
      "Thing1",
      "TThing",
      {},
      kBareLines,
      {ObjectBlock{BlockKind::Object,
                   "First",
                   "TThingChild",
                   {},
                   {{"Size", Integer{0}},
                    {"Buddy", Identifier{"Owner"}},
                    {"OnPing", Identifier{"ThingPing"}}},
                   {ObjectBlock{BlockKind::Object,
                                "Second",
                                "TThingChild",
                                {},
                                {{"Size", Integer{2}}, {"Buddy", Identifier{"Gadget1"}}},
                                {}}}},
       ObjectBlock{BlockKind::Object, "Gadget1", "TThingGadget", {}, {{"Tag", Integer{5}}}, {}}}};
  EXPECT_EQ(toBlock(writeComponent(thing)), expected);
}

TEST_F(ComponentWriterTest, AChildWrittenAloneIsItsOwnRoot) {
  TThingChild& child = addChild(thing, "Child", &thing);
  // OnChild stands on the child but is owned by the thing, which is what keeps it out of the
  // child's block below.
  addChild(thing, "OnChild", &child);
  child.SetBuddy(&thing);
  // Written as the root, the child names the thing by its owner's rule and writes the
  // components that stand on it only when it owns them.
  const ObjectBlock block = toBlock(writeComponent(child));
  // The thing is no longer the root here and has no owner, so it is written as Thing1.Owner, where
  // a child inside the thing's own tree would say plain Owner.
  EXPECT_EQ(block.properties, (std::vector<PropertyLine>{{"Size", Integer{0}},
                                                         {"Buddy", Identifier{"Thing1.Owner"}}}));
  EXPECT_TRUE(block.children.empty());
}

TEST_F(ComponentWriterTest, NestingDeeperThanTheLimitIsRefused) {
  // Each new component stands on the one before it while the thing owns them all, so every step
  // adds exactly one level.
  auto chain = [&](int levels) {
    platform::TComponent* parent = &thing;
    for (int i = 0; i < levels; ++i) {
      parent = &addChild(thing, "C" + std::to_string(i), parent);
    }
  };
  // The root is a level itself, so kMaxNesting - 1 components reach the limit exactly. That tree
  // must still be written.
  chain(kMaxNesting - 1);
  ObjectBlock block = toBlock(writeComponent(thing));
  // Counting starts at 1 for the root block, and the walk may follow the first child alone,
  // because no block in the chain has a second one.
  int depth = 1;
  for (const ObjectBlock* b = &block; !b->children.empty(); b = &b->children.front()) ++depth;
  EXPECT_EQ(depth, kMaxNesting);

  // Components are kept in the order of insertion, so the last one is the deepest of the chain,
  // and a child on it makes level kMaxNesting + 1.
  addChild(thing, "OneTooMany", thing.Components(thing.ComponentCount() - 1));
  expectFailure<platform::EWriteError>([&] { writeComponent(thing); }, "EWriteError",
                                       "Nesting too deep");
}

TEST_F(ComponentWriterTest, AnEnumerationOutsideItsMembersIsRefused) {
  // No member has the value 3, so there is no name to write. The writer raises here, whereas a map
  // property such as Shade falls back to the number, and surplus bits of a set are dropped.
  thing.SetMode(static_cast<testing_support::ThingMode>(3));
  expectFailure<platform::EWriteError>([&] { writeComponent(thing); }, "EWriteError",
                                       "Invalid property value");
}

TEST_F(ComponentWriterTest, AClassWithoutTypeInformationIsNotFound) {
  // The class is never registered and only reports a name of its own, which is all the writer has
  // for its message.
  class TStranger : public platform::TComponent {
    std::string_view ClassName() const override { return "TStranger"; }
  };
  // The root could be written by itself, but a nested component of unknown class makes the whole
  // write fail instead of being skipped.
  thing.InsertComponent(std::make_unique<TStranger>());
  expectFailure<platform::EClassNotFound>([&] { writeComponent(thing); }, "EClassNotFound",
                                          "Class TStranger not found");
}

}  // namespace
}  // namespace streaming

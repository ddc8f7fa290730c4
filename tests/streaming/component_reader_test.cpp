// The component reader on the test class: every value kind, the paths, the nested blocks,
// the references, the completion hooks, and every failure with what stays applied.
#include "streaming/component_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pru/proptext/reader.h>
#include "platform/application.h"
#include "platform/method.h"
#include "streaming/proptext_names.h"
#include "tests/platform/expect_failure.h"
#include "tests/support/quiet_backend.h"
#include "tests/support/test_thing.h"

namespace streaming {
namespace {

using testing_support::expectFailure;
using testing_support::ThingMode;
using testing_support::TThing;
using testing_support::TThingChild;
using testing_support::TThingGadget;

// An event is compared as a target and a code pointer together, so the tests need the same thunks
// that the published methods are bound to.
constexpr platform::MethodCode kPing = &platform::methodThunk<TThing, &TThing::ThingPing>;
constexpr platform::MethodCode kPong = &platform::methodThunk<TThing, &TThing::ThingPong>;

// The thing is not registered as a form and no application is created here, so the header's name
// is taken as it stands.
class ComponentReaderTest : public ::testing::Test {
 protected:
  // Nested blocks create their components by class name, so the classes must be registered before
  // a test reads one.
  void SetUp() override {
    testing_support::registerThingClasses();
    // This name appears in the messages and the journal. Readings whose header says Thing1 leave
    // it unchanged.
    thing.SetName("Thing1");
  }

  // Reads "object <header>: TThing", the body and "end" onto the thing.
  void read(const std::string& body, const std::string& header = "Thing1") {
    // "end" is added straight after the body, so a body that is not empty must finish with a line
    // break.
    readComponent(thing, readPropertyText("object " + header + ": TThing\n" + body + "end\n"));
  }
  // Only for faults reported as EReadError; tests that expect another class call expectFailure
  // themselves.
  void readFails(const std::string& body, const std::string& message) {
    expectFailure<platform::EReadError>([&] { read(body); }, "EReadError", message);
  }

  // The thing takes ownership and the returned reference points into it, so it is good only as
  // long as the thing keeps the child.
  TThingChild& addChild(const std::string& name) {
    auto& child = thing.InsertComponent(std::make_unique<TThingChild>());
    child.SetName(name);
    return child;
  }

  // GoogleTest builds a new fixture for each test, so neither values nor journal entries carry
  // over from one case to the next.
  TThing thing;
};

// One reading that must succeed, with the check that looks at the thing afterwards.
struct ApplyCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Must end with a line break, since read() adds "end" directly behind it.
  const char* lines;
  std::function<void(const TThing&)> check;
};

// Joins the fixture to GoogleTest's parameter interface; the cases are supplied by the
// instantiation below.
class ComponentReaderApplyTest : public ComponentReaderTest,
                                 public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ComponentReaderApplyTest, AppliesTheValueThroughTheSetter) {
  // An exception here fails the case by itself, so the checks look only at the resulting values.
  read(GetParam().lines);
  GetParam().check(thing);
}

// Hint is kept in a single-byte code page: character 243 becomes the byte F3 and 8364 the byte 80,
// while 1044, which the page lacks, becomes a question mark. Shade takes identifiers through its
// map, shCrimson giving 1 and shGreen 2, but also a plain number such as 77.
INSTANTIATE_TEST_SUITE_P(
    Values, ComponentReaderApplyTest,
    ::testing::Values(
        ApplyCase{"Integer", "Count = -7\n", [](const TThing& t) { EXPECT_EQ(t.Count(), -7); }},
        ApplyCase{"IntegerAtTheEndsOfItsRange", "Count = -1000\nTag = 1000\n",
                  [](const TThing& t) {
                    // Count accepts -1000 here, while 1001 is refused among the failures below.
                    EXPECT_EQ(t.Count(), -1000);
                    EXPECT_EQ(t.Tag(), 1000);
                  }},
        ApplyCase{"NamesInAnyCase", "cOUNT = 3\n",
                  [](const TThing& t) { EXPECT_EQ(t.Count(), 3); }},
        ApplyCase{"MapIdentifierInAnyCase", "Shade = SHGREEN\n",
                  [](const TThing& t) { EXPECT_EQ(t.Shade(), 2); }},
        ApplyCase{"MapSecondIdentifierOfAValue", "Shade = shCrimson\n",
                  [](const TThing& t) { EXPECT_EQ(t.Shade(), 1); }},
        ApplyCase{"MapTypeTakesNumbersToo", "Shade = 77\n",
                  [](const TThing& t) { EXPECT_EQ(t.Shade(), 77); }},
        ApplyCase{"Int64", "Big = -5000000000\n",
                  [](const TThing& t) { EXPECT_EQ(t.Big(), -5'000'000'000); }},
        ApplyCase{"EnumerationInAnyCase", "Mode = MDFAST\n",
                  [](const TThing& t) { EXPECT_EQ(t.Mode(), ThingMode::Fast); }},
        ApplyCase{"Boolean", "Active = TRUE\nReady = true\n",
                  [](const TThing& t) {
                    // The two lines write true in different cases, and both must be understood.
                    EXPECT_TRUE(t.Active());
                    EXPECT_TRUE(t.Ready());
                  }},
        ApplyCase{"SetPassesOverUnknownAndIntegerElements",
                  "Styles = [stItalic, STUNDERLINE, stFoo, 0]\n",
                  [](const TThing& t) {
                    // Only the two known members leave their bits. The unknown stFoo and the
                    // integer 0 are skipped without failing the line, unlike an unknown identifier
                    // given to an enumeration.
                    EXPECT_EQ(t.Styles(), testing_support::stItalic | testing_support::stUnderline);
                  }},
        ApplyCase{"EmptySet", "Styles = []\n", [](const TThing& t) { EXPECT_EQ(t.Styles(), 0); }},
        ApplyCase{"TextToTheCodePage", "Hint = 'grabaci'#243'n '#8364\n",
                  [](const TThing& t) { EXPECT_EQ(t.Hint(), "grabaci\xF3n \x80"); }},
        ApplyCase{"TextTheCodePageLacks", "Hint = 'a'#1044\n",
                  [](const TThing& t) { EXPECT_EQ(t.Hint(), "a?"); }},
        ApplyCase{"EmptyText", "Hint = ''\n", [](const TThing& t) { EXPECT_EQ(t.Hint(), ""); }},
        ApplyCase{"OwnedObjectsThroughPaths", "Part.Size = 4\nPART.detail.LEVEL = 2\n",
                  [](const TThing& t) {
                    EXPECT_EQ(t.Part().Size(), 4);
                    // The path goes through two owned objects, Part and then Detail, and its names
                    // are matched ignoring case at each step.
                    EXPECT_EQ(t.Part().Detail().Level(), 2);
                  }},
        ApplyCase{"DefinedPropertyOfAnOwnedObject", "Part.Notes = ('x' 'y')\n",
                  [](const TThing& t) {
                    // Notes is handled by the owned object itself, so a path must reach defined
                    // properties as well as published ones.
                    EXPECT_EQ(t.Part().notes, (std::vector<std::string>{"x", "y"}));
                  }},
        ApplyCase{"DefinedPropertiesInAnyCase", "items = ('a' '' 'c')\nSECRET = True\n",
                  [](const TThing& t) {
                    // The empty string in the middle must survive as an item of its own; dropping
                    // it would shift the items after it.
                    EXPECT_EQ(t.items, (std::vector<std::string>{"a", "", "c"}));
                    EXPECT_TRUE(t.secret);
                  }},
        ApplyCase{"EventNamesAPublishedMethodOfTheRoot", "OnPing = thingpong\n",
                  [](const TThing& t) {
                    // The target is the thing itself, found as the root of the reading. The
                    // const_cast is needed because the check gets a const thing while an event
                    // holds a pointer that is not const.
                    EXPECT_EQ(t.OnPing(), (platform::TNotifyEvent{const_cast<TThing*>(&t), kPong}));
                  }},
        ApplyCase{"NilRemovesTheHandler", "OnPing = ThingPing\nOnPing = nil\n",
                  [](const TThing& t) { EXPECT_FALSE(t.OnPing()); }},
        ApplyCase{"LinesInOrderTheLastWins", "Count = 1\nCount = 2\n",
                  [](const TThing& t) { EXPECT_EQ(t.Count(), 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One line that must fail, with the whole message expected for it.
struct FailureCase {
  const char* name;
  // Written without a line break, which the test adds; ApplyCase's lines bring their own.
  const char* line;
  const char* message;
};

class ComponentReaderFailureTest : public ComponentReaderTest,
                                   public ::testing::WithParamInterface<FailureCase> {};

// The failing line comes after Count = 5 and before Tag = 9: the first stays applied, the
// second is never read, and no completion step runs.
TEST_P(ComponentReaderFailureTest, ReportsTheObjectThePathAndTheFault) {
  // The failing line is put between two good ones, so a single reading shows both what is kept and
  // what is skipped.
  readFails(std::string("Count = 5\n") + GetParam().line + "\nTag = 9\n", GetParam().message);
  EXPECT_EQ(thing.Count(), 5);
  EXPECT_EQ(thing.Tag(), 0);
  // The one entry shows that the reading began and that neither EndReading nor Loaded followed.
  EXPECT_EQ(thing.journal, std::vector<std::string>{"BeginReading Thing1"});
  // The loading state is lifted on failure too, or the thing would go on behaving as if a reading
  // were under way.
  EXPECT_FALSE(thing.Loading());
}

// Each message gives the full path as written, without blanks round its dots, then the fault. A
// missing part is named alone, so Part.Nope.Level reports Nope, while a path through a plain value
// such as Count is an invalid path. The numeric cases sit one past an edge: 1001 for Count, and
// 2147483648, one more than a 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Failures, ComponentReaderFailureTest,
    ::testing::Values(
        FailureCase{"UnknownProperty", "Foo = 1",
                    "Error reading Thing1.Foo: Property Foo does not exist"},
        FailureCase{"UnknownInnerProperty", "Part.Foo = 1",
                    "Error reading Thing1.Part.Foo: Property Foo does not exist"},
        FailureCase{"UnknownFirstPart", "Nope.Size = 1",
                    "Error reading Thing1.Nope.Size: Property Nope does not exist"},
        FailureCase{"UnknownMiddlePart", "Part.Nope.Level = 1",
                    "Error reading Thing1.Part.Nope.Level: Property Nope does not exist"},
        FailureCase{"PathThroughAnInteger", "Count.Red = 1",
                    "Error reading Thing1.Count.Red: Invalid property path"},
        FailureCase{"PathThroughAnInnerInteger", "Part.Detail.Level.X = 1",
                    "Error reading Thing1.Part.Detail.Level.X: Invalid property path"},
        FailureCase{"DefinedWithoutReader", "Stamp = 1",
                    "Error reading Thing1.Stamp: Property Stamp does not exist"},
        FailureCase{"IntegerGivenText", "Count = 'x'",
                    "Error reading Thing1.Count: Invalid property value"},
        FailureCase{"IntegerOutsideItsRange", "Count = 1001",
                    "Error reading Thing1.Count: Invalid property value"},
        FailureCase{"IntegerOutsideInt32", "Tag = 2147483648",
                    "Error reading Thing1.Tag: Invalid property value"},
        FailureCase{"IdentifierWithoutMap", "Count = shRed",
                    "Error reading Thing1.Count: Invalid property value"},
        FailureCase{"IdentifierTheMapLacks", "Shade = shBlue",
                    "Error reading Thing1.Shade: Invalid property value"},
        FailureCase{"IntegerGivenAFloat", "Count = 1.5",
                    "Error reading Thing1.Count: Invalid property value"},
        FailureCase{"UnknownEnumerationMember", "Mode = mdFoo",
                    "Error reading Thing1.Mode: Invalid property value"},
        FailureCase{"EnumerationGivenANumber", "Mode = 1",
                    "Error reading Thing1.Mode: Invalid property value"},
        FailureCase{"EnumerationGivenABoolean", "Mode = True",
                    "Error reading Thing1.Mode: Invalid property value"},
        FailureCase{"BooleanGivenANumber", "Active = 1",
                    "Error reading Thing1.Active: Invalid property value"},
        FailureCase{"SetGivenAnIdentifier", "Styles = stBold",
                    "Error reading Thing1.Styles: Invalid property value"},
        FailureCase{"StringGivenAnIdentifier", "Hint = Foo",
                    "Error reading Thing1.Hint: Invalid property value"},
        FailureCase{"StringGivenAList", "Hint = ('a')",
                    "Error reading Thing1.Hint: Invalid property value"},
        FailureCase{"OwnedObjectGivenNil", "Part = nil",
                    "Error reading Thing1.Part: Invalid property value"},
        FailureCase{"OwnedObjectGivenAnIdentifier", "Part = Other",
                    "Error reading Thing1.Part: Invalid property value"},
        FailureCase{"ReferenceGivenANumber", "Buddy = 5",
                    "Error reading Thing1.Buddy: Invalid property value"},
        FailureCase{"EventNamingNoPublishedMethod", "OnPing = Button1Click",
                    "Error reading Thing1.OnPing: Invalid property value"},
        FailureCase{"EventGivenText", "OnPing = 'ThingPing'",
                    "Error reading Thing1.OnPing: Invalid property value"},
        FailureCase{"DefinedRefusingTheValue", "Items = ('a' 1)",
                    "Error reading Thing1.Items: Invalid property value"},
        FailureCase{"PathAsWritten", "PART . Foo = 1",
                    "Error reading Thing1.PART.Foo: Property Foo does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentReaderTest, AFailedLineKeepsTheOwnedObjectAndWhatCameBefore) {
  // Child1 exists, so Buddy = Child1 could be resolved; the null Buddy below is therefore due to
  // the failure and not to a missing name.
  addChild("Child1");
  readFails("Part.Size = 3\nBuddy = Child1\nPart = nil\n",
            "Error reading Thing1.Part: Invalid property value");
  // Part = nil is refused without touching the owned object, which still holds the 3 set two lines
  // earlier.
  EXPECT_EQ(thing.Part().Size(), 3);
  // References are resolved only after the whole block has read.
  EXPECT_EQ(thing.Buddy(), nullptr);
}

TEST_F(ComponentReaderTest, TheRootTakesTheHeadersName) {
  read("", "Renamed");
  EXPECT_EQ(thing.Name(), "Renamed");
  // A header with a class but no name clears the name; the old one is not kept.
  readComponent(thing, readPropertyText("object TThing\nend"));
  EXPECT_EQ(thing.Name(), "");
}

TEST_F(ComponentReaderTest, ARootWithoutNameIsNamedByItsClassInMessages) {
  // The header gives no name, so the thing has none by the time Foo fails and the message starts
  // with the class name.
  expectFailure<platform::EReadError>(
      [&] { readComponent(thing, readPropertyText("object TThing\nFoo = 1\nend")); }, "EReadError",
      "Error reading TThing.Foo: Property Foo does not exist");
}

// Adds a running application. It is never passed to readComponent, so its mere existence brings
// the names of its forms into play.
class ComponentReaderFormsTest : public ComponentReaderTest {
 protected:
  // Must stand before the application, which is built on it: members are constructed in this order
  // and destroyed in reverse.
  testing_support::QuietBackend backend;
  platform::TApplication application{backend};
};

TEST_F(ComponentReaderFormsTest, ARootThatIsAFormTakesTheFirstFreeNumberedName) {
  application.addForm(thing);
  // Thing1 is already borne by a form, the thing itself, so even its own name is taken.
  read("Count = 1\n", "Thing1");
  EXPECT_EQ(thing.Name(), "Thing1_1");
  // The number is added to the header's whole name, so Thing1_1 becomes Thing1_1_1 and not
  // Thing1_2.
  read("", "Thing1_1");
  EXPECT_EQ(thing.Name(), "Thing1_1_1");

  // The application is destroyed before the thing, which belongs to the base fixture, so the form
  // is taken off while both still exist.
  application.removeForm(thing);
}

TEST_F(ComponentReaderFormsTest, NamesAreComparedIgnoringCaseAndNumberedFromTheHeadersName) {
  application.addForm(thing);
  TThing other;
  other.SetName("THING1_1");
  application.addForm(other);
  // The name thing1 is taken by the thing and thing1_1 by the other form, both found ignoring
  // case, so 2 is the first free number. The result keeps the header's spelling.
  read("", "thing1");
  EXPECT_EQ(thing.Name(), "thing1_2");
  // The local form dies when the test body ends, before the fixture's application, so it has to be
  // removed here.
  application.removeForm(other);
  application.removeForm(thing);
}

TEST_F(ComponentReaderFormsTest, ARootThatIsNoFormKeepsItsNameUnlessAFormBearsIt) {
  // The thing is not among the forms this time, so bearing the name already does not make that
  // name taken.
  read("", "Thing1");
  EXPECT_EQ(thing.Name(), "Thing1");

  TThing form;
  form.SetName("Memo1");
  application.addForm(form);
  // Now a real form holds Memo1. The clash is found despite the different case, and the thing is
  // renamed although it is no form.
  read("", "memo1");
  EXPECT_EQ(thing.Name(), "memo1_1");
  application.removeForm(form);
}

TEST_F(ComponentReaderFormsTest, TheNewNameStaysAfterAFailure) {
  application.addForm(thing);
  // The rename comes before the property lines, so the message already carries the new name, and
  // the failure does not undo it.
  readFails("Foo = 1\n", "Error reading Thing1_1.Foo: Property Foo does not exist");
  EXPECT_EQ(thing.Name(), "Thing1_1");
  application.removeForm(thing);
}

TEST_F(ComponentReaderTest, NestedBlocksCreateComponentsThatStandOnTheirHolder) {
  // Covers the ways a block can create a component: directly on the root, inside another new
  // component, with its class in another case, and as an inline block.
  read(
      "Count = 1\n"
      "object Child2: TThingChild\n Size = 4\n OnPing = ThingPing\n"
      "  object Inner: TThingChild\n  Size = 5\n  end\n"
      "end\n"
      "object Gadget1: tthinggadget\n Tag = 3\nend\n"
      "inline Child3: TThingChild\nend\n");
  // The root owns all four, Inner included, although that one is written inside Child2.
  ASSERT_EQ(thing.ComponentCount(), 4);
  auto* child2 = dynamic_cast<TThingChild*>(thing.FindComponent("Child2"));
  auto* inner = dynamic_cast<TThingChild*>(thing.FindComponent("Inner"));
  auto* gadget = dynamic_cast<TThingGadget*>(thing.FindComponent("Gadget1"));
  auto* child3 = dynamic_cast<TThingChild*>(thing.FindComponent("Child3"));
  ASSERT_NE(child2, nullptr);
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(gadget, nullptr);
  ASSERT_NE(child3, nullptr);
  EXPECT_EQ(child2->ParentComponent(), &thing);
  EXPECT_EQ(child2->Size(), 4);
  // The handler is looked up on the root and bound to it, not to the child whose line names it.
  EXPECT_EQ(child2->OnPing(), (platform::TNotifyEvent{&thing, kPing}));
  // Ownership and parent differ here: the root owns Inner, but its parent is the component whose
  // block holds it.
  EXPECT_EQ(inner->ParentComponent(), child2);
  EXPECT_EQ(inner->Size(), 5);
  EXPECT_EQ(gadget->Tag(), 3);
  EXPECT_EQ(child3->ParentComponent(), &thing);
  EXPECT_FALSE(child2->Loading());
  // BeginReading is noted as each block starts. The later steps wait until the whole tree has been
  // read and then go through the components in order of creation: first the parent values, then
  // the root's EndReading, then Loaded. No entry names the gadget.
  EXPECT_EQ(thing.journal,
            (std::vector<std::string>{
                "BeginReading Thing1", "BeginReading Child2", "BeginReading Inner",
                "BeginReading Child3", "TakeParentValues Thing1", "TakeParentValues Child2",
                "TakeParentValues Inner", "TakeParentValues Child3", "EndReading Thing1",
                "Loaded Thing1", "Loaded Child2", "Loaded Inner", "Loaded Child3"}));
}

TEST_F(ComponentReaderTest, InheritedBlocksApplyToTheComponentsTheRootOwns) {
  TThingChild& child = addChild("Child1");
  // The block is matched by name alone, ignoring case; the class TWhatever is not registered and
  // is not needed, because nothing is created.
  read("inherited CHILD1: TWhatever\n Size = 6\nend\n");
  EXPECT_EQ(child.Size(), 6);
  // Still one component, so the block changed Child1 and did not add a second one.
  EXPECT_EQ(thing.ComponentCount(), 1);

  expectFailure<platform::EReadError>(
      [&] { read("Count = 2\ninherited Nope: TThingChild\nend\n"); }, "EReadError",
      "Ancestor for 'Nope' not found");
  // The root's own lines come before the missing ancestor and stay applied.
  EXPECT_EQ(thing.Count(), 2);
}

// One nested block that must fail, placed after a good one.
struct NestedFailureCase {
  const char* name;
  const char* blocks;  // after "object Made: TThingChild end", which stays
  // Kept as text because the class differs from case to case.
  const char* className;
  const char* message;
  // Null and empty are different: null means that no component began reading, empty that one
  // without a name did.
  const char* begun;  // the failing block's component, when it began reading
};

class ComponentReaderNestedFailureTest : public ComponentReaderTest,
                                         public ::testing::WithParamInterface<NestedFailureCase> {};

TEST_P(ComponentReaderNestedFailureTest, DestroysOnlyTheComponentOfTheFailingBlock) {
  // Gives the NameTaken case a component to clash with; its name is written child1 there.
  addChild("Child1");
  const std::string body =
      std::string("Count = 5\nobject Made: TThingChild\nend\n") + GetParam().blocks;
  const std::string className = GetParam().className;
  // The expected class is known only at run time, while expectFailure takes it as a template
  // argument, so the exception is caught here by its base class.
  try {
    read(body);
    ADD_FAILURE() << "nothing was raised";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.className(), className);
    EXPECT_EQ(e.message(), GetParam().message);
  }
  EXPECT_EQ(thing.Count(), 5);
  // Child1 and Made remain. The count must hold before index 1 is used below.
  ASSERT_EQ(thing.ComponentCount(), 2);
  EXPECT_EQ(thing.Components(1)->Name(), "Made");
  // Made had read its whole block, so it stays, and it must not be left in the loading state.
  EXPECT_FALSE(thing.Components(1)->Loading());
  EXPECT_FALSE(thing.Loading());
  std::vector<std::string> journal{"BeginReading Thing1", "BeginReading Made"};
  // For an unnamed component this adds "BeginReading " with nothing after the blank.
  if (GetParam().begun != nullptr)
    journal.push_back(std::string("BeginReading ") + GetParam().begun);
  EXPECT_EQ(thing.journal, journal);
}

// A class that is unknown and one that cannot be created give the same message. Taken names are
// found ignoring case, also when an earlier block of the same text made them. In these cases no
// BeginReading is noted for the refused component, whereas a failing line inside a block comes
// after it.
INSTANTIATE_TEST_SUITE_P(
    Failures, ComponentReaderNestedFailureTest,
    ::testing::Values(
        NestedFailureCase{"ClassNotFound", "object Label1: TLabel\nend\n", "EClassNotFound",
                          "Class TLabel not found", nullptr},
        NestedFailureCase{"ClassKnownButNotCreatable", "object Part1: TThingPart\nend\n",
                          "EClassNotFound", "Class TThingPart not found", nullptr},
        NestedFailureCase{"NameTaken", "object child1: TThingChild\nend\n", "EComponentError",
                          "A component named child1 already exists", nullptr},
        NestedFailureCase{"NameTakenByAnEarlierBlock", "object MADE: TThingGadget\nend\n",
                          "EComponentError", "A component named MADE already exists", nullptr},
        NestedFailureCase{"LineOfTheNewComponent",
                          "object New1: TThingChild\n Size = 1\n Foo = 2\nend\n", "EReadError",
                          "Error reading New1.Foo: Property Foo does not exist", "New1"},
        NestedFailureCase{"LineOfAnUnnamedComponent", "object TThingChild\n Foo = 2\nend\n",
                          "EReadError",
                          "Error reading TThingChild.Foo: Property Foo does not exist", ""},
        NestedFailureCase{"EventOfTheChildClassOnly",
                          "object New1: TThingChild\n OnPing = Made\nend\n", "EReadError",
                          "Error reading New1.OnPing: Invalid property value", "New1"},
        NestedFailureCase{"BlockInsideTheNewComponent",
                          "object New1: TThingChild\n object New2: TLabel\n end\nend\n",
                          "EClassNotFound", "Class TLabel not found", "New1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentReaderTest, ACompletedInnerBlockStaysWhenItsHolderFailsLater) {
  expectFailure<platform::EClassNotFound>(
      [&] {
        // Inner completes its block before Bad fails, and the failure then takes Outer, which was
        // still being read.
        read(
            "object Outer: TThingChild\n"
            "  object Inner: TThingChild\n  end\n"
            "  object Bad: TLabel\n  end\n"
            "end\n");
      },
      "EClassNotFound", "Class TLabel not found");
  // Inner outlives the component it stood on because the root owns it; destroying Outer does not
  // take it along.
  ASSERT_EQ(thing.ComponentCount(), 1);
  EXPECT_EQ(thing.Components(0)->Name(), "Inner");
  EXPECT_EQ(thing.FindComponent("Outer"), nullptr);
}

TEST_F(ComponentReaderTest, AnInnerBlockCannotTakeTheNameOfTheBlockHoldingIt) {
  // The message names Same, the outer block: the inner one completes first and takes the name, so
  // the outer component is the one refused and destroyed.
  expectFailure<platform::EComponentError>(
      [&] { read("object Same: TThingChild\n  object SAME: TThingChild\n  end\nend\n"); },
      "EComponentError", "A component named Same already exists");
  ASSERT_EQ(thing.ComponentCount(), 1);
  EXPECT_EQ(thing.Components(0)->Name(), "SAME");
}

TEST_F(ComponentReaderTest, TreesNestedDeeperThanTheLimitAreRefusedBeforeAnythingIsApplied) {
  // The tree is put together from blocks in code, and its new name and Count line would leave a
  // trace if anything were applied.
  ObjectBlock root{BlockKind::Object, "Renamed", "TThing", {}, {{"Count", Integer{3}}}, {}};
  ObjectBlock* last = &root;
  // The root is level 1 and the loop adds levels 2 to kMaxNesting + 1, so the tree is exactly one
  // level too deep.
  for (int level = 2; level <= kMaxNesting + 1; ++level) {
    last->children.push_back(ObjectBlock{BlockKind::Object, "", "TThingGadget", {}, {}, {}});
    // The pointer stays good because each list of children gets a single block and so never moves
    // it.
    last = &last->children.back();
  }
  expectFailure<platform::EReadError>([&] { readComponent(thing, toTree(root)); }, "EReadError",
                                      "Nesting too deep");
  // Even the rename has not happened, so the depth is checked before the header is used.
  EXPECT_EQ(thing.Name(), "Thing1");
  EXPECT_EQ(thing.Count(), 0);
  EXPECT_TRUE(thing.journal.empty());
}

TEST_F(ComponentReaderTest, ReferencesAreResolvedAmongTheRootsComponentsAfterEverything) {
  TThingChild& child1 = addChild("Child1");
  // Nested belongs to Child1 and not to the thing, so only a dotted path reaches it.
  auto& nested = child1.InsertComponent(std::make_unique<TThingChild>());
  nested.SetName("Nested");
  // The first line names a component that a later block creates, which works only because
  // references wait until everything has been read.
  read(
      "Buddy = child2\n"
      "object Child2: TThingChild\n Buddy = Owner\nend\n"
      "object Child3: TThingChild\n Buddy = CHILD1.nested\nend\n"
      "object Child4: TThingChild\n Buddy = Child1.Owner\nend\n");
  auto* child2 = dynamic_cast<TThingChild*>(thing.FindComponent("Child2"));
  auto* child3 = dynamic_cast<TThingChild*>(thing.FindComponent("Child3"));
  auto* child4 = dynamic_cast<TThingChild*>(thing.FindComponent("Child4"));
  ASSERT_NE(child2, nullptr);
  EXPECT_EQ(thing.Buddy(), child2);
  // A plain Owner on a child's line means the root of the reading.
  EXPECT_EQ(child2->Buddy(), &thing);
  EXPECT_EQ(child3->Buddy(), &nested);
  // After a dotted part, Owner stands for the component reached so far, so Child1.Owner is Child1
  // itself.
  EXPECT_EQ(child4->Buddy(), &child1);
}

TEST_F(ComponentReaderTest, UnknownNamesAndNilEmptyTheReference) {
  TThingChild& child1 = addChild("Child1");
  for (const char* line : {"Buddy = Nobody\n", "Buddy = nil\n", "Buddy = Child1.Nobody\n",
                           "Buddy = Child1\nBuddy = nil\n"}) {
    // Buddy is set before each reading, so a null afterwards shows that the line emptied it and
    // not that it was never set.
    thing.SetBuddy(&child1);
    read(line);
    EXPECT_EQ(thing.Buddy(), nullptr) << line;
  }
}

TEST_F(ComponentReaderTest, ALaterLineReplacesAReferenceLeftToResolve) {
  addChild("Child1");
  TThingChild& child2 = addChild("Child2");
  // Both names could be resolved; the second takes the place of the first for the same property.
  read("Buddy = Child1\nBuddy = Child2\n");
  EXPECT_EQ(thing.Buddy(), &child2);
}

TEST_F(ComponentReaderTest, ARefusedReferencePassesUnchangedAndEndsTheReading) {
  // On the thing's own line Owner is the thing, which its setter refuses. The exception keeps its
  // class and text and is not turned into an EReadError with a path.
  expectFailure<platform::EInvalidOperation>([&] { read("Count = 4\nBuddy = Owner\n"); },
                                             "EInvalidOperation",
                                             std::string(testing_support::kOwnBuddy));
  EXPECT_EQ(thing.Count(), 4);
  // References are resolved before the completion steps, so a refusal leaves only the first entry.
  EXPECT_EQ(thing.journal, std::vector<std::string>{"BeginReading Thing1"});
  EXPECT_FALSE(thing.Loading());
}

TEST_F(ComponentReaderFormsTest, DottedNamesOfOtherFormsAreResolvedAtTheVeryEnd) {
  TThing other;
  other.SetName("Other");
  auto& far = other.InsertComponent(std::make_unique<TThingChild>());
  far.SetName("Far");
  application.addForm(other);
  TThingChild& kept = addChild("Kept");

  // The thing owns nothing called Other, so the first part is looked for among the application's
  // forms, ignoring case.
  read("Buddy = OTHER.far\n");
  EXPECT_EQ(thing.Buddy(), &far);

  // No form of that name, or nothing of that name inside it: the reference keeps its value.
  for (const char* line : {"Buddy = Missing.Far\n", "Buddy = Other.Missing\n"}) {
    // Set anew on each pass, since the reading before may have left another value. A path that
    // starts at one of the root's own components, such as Child1.Nobody above, empties the
    // reference instead.
    thing.SetBuddy(&kept);
    read(line);
    EXPECT_EQ(thing.Buddy(), &kept) << line;
  }
  application.removeForm(other);
}

TEST_F(ComponentReaderTest, DottedNamesOfOtherFormsKeepTheValueWithoutAnApplication) {
  TThingChild& kept = addChild("Kept");
  thing.SetBuddy(&kept);
  // This fixture has no application and so no forms to search; the line is passed over without an
  // error.
  read("Buddy = Other.Far\n");
  EXPECT_EQ(thing.Buddy(), &kept);
}

}  // namespace
}  // namespace streaming

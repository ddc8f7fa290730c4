// The property model: identifier look-ups, class tables built by inheritance, the registry.
#include "streaming/property_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/expect_failure.h"
#include "tests/support/test_thing.h"

namespace streaming {
namespace {

using testing_support::expectFailure;
using testing_support::TThing;

// Keeps the order of the class table, because the tests compare the order of properties as well as
// their names.
std::vector<std::string> propertyNames(const ClassInfo& info) {
  std::vector<std::string> names;
  for (const PropertyDescriptor& p : info.properties()) names.emplace_back(p.name);
  return names;
}

std::vector<std::string> definedNames(const ClassInfo& info) {
  std::vector<std::string> names;
  for (const DefinedProperty& p : info.definedProperties()) names.emplace_back(p.name);
  return names;
}

// Sets no stored rule, so isStored answers true for the result unless the caller assigns one, as
// the width descriptor below does.
PropertyDescriptor plain(std::string_view name, std::optional<std::int64_t> defaultValue = {}) {
  PropertyDescriptor d;
  d.name = name;
  d.defaultValue = defaultValue;
  return d;
}

// Only the addresses of these three matter, as they stand for method code in the tables. methodC
// is put in no table, so looking it up must find nothing.
void methodA(platform::TPersistent&, platform::TPersistent*) {}
void methodB(platform::TPersistent&, platform::TPersistent*) {}
void methodC(platform::TPersistent&, platform::TPersistent*) {}

TEST(PropertyModelIdentMap, WritesTheFirstEntryOfAValueAndReadsAnyCase) {
  // Two names share -22, so the order of the entries decides which one nameOf gives. Swapping them
  // would change what is written, while valueOf would still take either.
  const IdentMap map({{"crSizeAll", -22}, {"crSize", -22}, {"crArrow", -2}});
  EXPECT_EQ(map.nameOf(-22), "crSizeAll");
  EXPECT_EQ(map.nameOf(-2), "crArrow");
  EXPECT_EQ(map.nameOf(-5), std::nullopt);
  EXPECT_EQ(map.valueOf("CRSIZE"), -22);
  EXPECT_EQ(map.valueOf("crarrow"), -2);
  // A name that merely begins with a known one is no match; the whole identifier must agree.
  EXPECT_EQ(map.valueOf("crArrowX"), std::nullopt);
  EXPECT_EQ(map.valueOf(""), std::nullopt);
}

TEST(PropertyModelEnumType, FindsMembersInAnyCaseAndBooleanIsFalseTrue) {
  // An ordinal is the member's place in this list counted from 0, so alClient is 2. Reordering the
  // list changes each ordinal that moves.
  const EnumType type({"alNone", "alTop", "alClient"});
  EXPECT_EQ(type.ordinalOf("ALCLIENT"), 2);
  EXPECT_EQ(type.ordinalOf("alnone"), 0);
  EXPECT_EQ(type.ordinalOf("alFoo"), std::nullopt);
  ASSERT_EQ(booleanType().count(), 2);
  EXPECT_EQ(booleanType().name(0), "False");
  EXPECT_EQ(booleanType().name(1), "True");
  EXPECT_EQ(booleanType().ordinalOf("true"), 1);
  // Each call must give the same object, so that its address can be kept and compared.
  EXPECT_EQ(&booleanType(), &booleanType());
}

TEST(PropertyModelClassBuilder, ARepublishedPropertyKeepsItsPlaceAndTakesTheNewDescriptor) {
  const ClassInfo parent = ClassBuilder("TModelParent", nullptr)
                               .publish(plain("Name"))
                               .publish(plain("Width", 5))
                               .publish(plain("Height"))
                               .build();
  // Differs from the parent's "Width" in case, default and stored rule, so the checks can tell
  // which descriptor a look-up returned.
  PropertyDescriptor width = plain("width", 7);
  width.stored = storedNever();
  const ClassInfo child = ClassBuilder("TModelChild", &parent)
                              .publish(plain("Color"))
                              .publish(std::move(width))
                              .publish(plain("Align"))
                              .build();

  // The parent's three come first in their own order. "width" takes over the second place together
  // with its new spelling, although it was published after Color; only Color and Align, which are
  // new, go to the end.
  EXPECT_EQ(propertyNames(child),
            (std::vector<std::string>{"Name", "width", "Height", "Color", "Align"}));
  const PropertyDescriptor* republished = child.findProperty("WIDTH");
  ASSERT_NE(republished, nullptr);
  EXPECT_EQ(republished->defaultValue, 7);
  EXPECT_FALSE(republished->isStored(TThing()));
  // The parent's table is not touched.
  EXPECT_EQ(propertyNames(parent), (std::vector<std::string>{"Name", "Width", "Height"}));
  // The child works on its own copy of the inherited entries. If it changed the parent's table,
  // this default would be 7 and the stored rule would answer false.
  EXPECT_EQ(parent.findProperty("Width")->defaultValue, 5);
  EXPECT_TRUE(parent.findProperty("Width")->isStored(TThing()));
  EXPECT_EQ(child.findProperty("Depth"), nullptr);
}

TEST(PropertyModelClassBuilder, DefinedPropertiesAreReplacedInPlaceOrRemoved) {
  // Makes a writer that ignores its object and gives n, so the number written shows which
  // definition a table has kept.
  auto writes = [](int n) {
    return [n](const platform::TPersistent&) -> std::optional<Value> { return Integer{n}; };
  };
  const ClassInfo parent = ClassBuilder("TModelDefParent", nullptr)
                               .define({"Left", writes(1), {}})
                               .define({"Top", writes(2), {}})
                               .define({"Strings", writes(3), {}})
                               .build();
  const ClassInfo child = ClassBuilder("TModelDefChild", &parent)
                              .undefine("left")
                              .undefine("TOP")
                              .define({"IsControl", writes(4), {}})
                              .define({"strings", writes(5), {}})
                              .build();
  // Removing Left and Top leaves only the third entry. "strings" replaces that one where it
  // stands, so it precedes IsControl although it was defined later.
  EXPECT_EQ(definedNames(child), (std::vector<std::string>{"strings", "IsControl"}));
  EXPECT_EQ(child.findDefined("Strings")->write(TThing()), Value(Integer{5}));
  EXPECT_EQ(child.findDefined("Left"), nullptr);
  EXPECT_EQ(definedNames(parent), (std::vector<std::string>{"Left", "Top", "Strings"}));
}

TEST(PropertyModelClassBuilder, MethodsAndFieldsFollowTheParentsAndTheFactoryIsNotInherited) {
  const ClassInfo parent = ClassBuilder("TModelForm", nullptr)
                               .method({"FormCreate", &methodA})
                               .field({"Panel1", "TPanel"})
                               .factory([] { return std::make_unique<TThing>(); })
                               .build();
  const ClassInfo child = ClassBuilder("TModelPru", &parent)
                              .method({"Button1Click", &methodB})
                              .field({"Memo1", "TMemo"})
                              .build();
  ASSERT_EQ(child.methods().size(), 2U);
  EXPECT_EQ(child.methods()[0].name, "FormCreate");
  EXPECT_EQ(child.methods()[1].name, "Button1Click");
  ASSERT_EQ(child.fields().size(), 2U);
  EXPECT_EQ(child.fields()[0].name, "Panel1");
  EXPECT_EQ(child.fields()[1].className, "TMemo");

  EXPECT_EQ(child.findMethod("BUTTON1CLICK")->code, &methodB);
  // The look-up also works from code to name, and it reaches entries that came from the parent.
  EXPECT_EQ(child.findMethod(&methodA)->name, "FormCreate");
  EXPECT_EQ(child.findMethod(&methodC), nullptr);
  // An empty method code must find nothing rather than match some entry.
  EXPECT_EQ(child.findMethod(platform::MethodCode{}), nullptr);
  EXPECT_EQ(child.findMethod("Button2Click"), nullptr);

  EXPECT_NE(parent.create(), nullptr);
  // The child's table has no factory of its own, so create gives null. An inherited one would make
  // a TThing, the parent's object, in the child's name.
  EXPECT_EQ(child.create(), nullptr);
}

TEST(PropertyModelClassBuilder, InheritsFromItselfAndItsAncestorsIgnoringCase) {
  // Each table keeps the address of its parent, as the last check shows, so a parent must be built
  // first and outlive its children.
  const ClassInfo base = ClassBuilder("TModelBase", nullptr).build();
  const ClassInfo middle = ClassBuilder("TModelMiddle", &base).build();
  const ClassInfo leaf = ClassBuilder("TModelLeaf", &middle).build();
  EXPECT_TRUE(leaf.inheritsFrom("TModelLeaf"));
  EXPECT_TRUE(leaf.inheritsFrom("tmodelmiddle"));
  EXPECT_TRUE(leaf.inheritsFrom("TMODELBASE"));
  EXPECT_FALSE(middle.inheritsFrom("TModelLeaf"));
  EXPECT_FALSE(leaf.inheritsFrom("TModelOther"));
  EXPECT_EQ(leaf.parent(), &middle);
}

TEST(PropertyModelStoredRule, EmptyMeansAlwaysAndARuleIsAskedOfEachObject) {
  // Must come before classInfoOf, which raises EClassNotFound for a class whose table is not
  // registered.
  testing_support::registerThingClasses();
  EXPECT_TRUE(plain("Tag").isStored(TThing()));
  EXPECT_FALSE(storedNever()(TThing()));

  // The descriptor belongs to the class and is shared, while its stored rule looks at the object
  // handed in. A new TThing follows its parent's caption and does not store its own; after
  // SetParentCaption(false) the same descriptor answers true.
  const PropertyDescriptor& caption = *classInfoOf(TThing()).findProperty("Caption");
  TThing following;
  TThing own;
  own.SetParentCaption(false);
  EXPECT_FALSE(caption.isStored(following));
  EXPECT_TRUE(caption.isStored(own));
}

TEST(PropertyModelRegistry, RegisteringIsIdempotentByNameAndLookUpsIgnoreCase) {
  const ClassInfo& first =
      registerClassInfo(ClassBuilder("TModelRegistered", nullptr).publish(plain("A")).build());
  // The name differs only in case, so this table is dropped and the first one is returned. The
  // property list below still holds A and not B.
  const ClassInfo& again =
      registerClassInfo(ClassBuilder("TMODELREGISTERED", nullptr).publish(plain("B")).build());
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(findClassInfo("tmodelregistered"), &first);
  EXPECT_EQ(propertyNames(first), std::vector<std::string>{"A"});
  EXPECT_EQ(findClassInfo("TModelNeverRegistered"), nullptr);
  // Known type information alone does not let a reading create the class.
  EXPECT_EQ(findRegisteredClass("TModelRegistered"), nullptr);

  // Unlike registerClassInfo, this also makes the class available to findRegisteredClass;
  // findClassInfo finds it both ways.
  const ClassInfo& creatable = registerClass(ClassBuilder("TModelCreatable", nullptr).build());
  EXPECT_EQ(findRegisteredClass("TMODELCREATABLE"), &creatable);
  EXPECT_EQ(findClassInfo("TModelCreatable"), &creatable);
}

TEST(PropertyModelRegistry, TheClassOfALiveObjectIsFoundByItsClassName) {
  testing_support::registerThingClasses();
  TThing thing;
  EXPECT_EQ(&classInfoOf(thing), findClassInfo("TThing"));

  // The look-up goes by what ClassName returns, so a class local to this test, which nothing
  // registers, is enough to make it fail.
  class TUnregistered : public platform::TComponent {
    std::string_view ClassName() const override { return "TUnregistered"; }
  } unregistered;
  expectFailure<platform::EClassNotFound>([&] { classInfoOf(unregistered); }, "EClassNotFound",
                                          "Class TUnregistered not found");
}

}  // namespace
}  // namespace streaming

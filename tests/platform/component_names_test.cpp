// Finding owned components by name, ignoring ASCII case, through insertion, renaming and
// removal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/exception.h"
#include "tests/platform/expect_failure.h"

namespace {

using platform::TComponent;

TComponent& add(TComponent& owner, const std::string& name) {
  auto component = std::make_unique<TComponent>();
  component->SetName(name);
  return owner.InsertComponent(std::move(component));
}

TEST(ComponentNames, FindIgnoresTheCaseOfAsciiLettersOnly) {
  TComponent owner;
  TComponent& button = add(owner, "Button1");
  TComponent& accented = add(owner, "Bot\xF3n");
  EXPECT_EQ(owner.FindComponent("BUTTON1"), &button);
  EXPECT_EQ(owner.FindComponent("bot\xF3N"), &accented);
  EXPECT_EQ(owner.FindComponent("BOT\xD3N"), nullptr);
  EXPECT_EQ(owner.FindComponent("Button"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(ComponentNames, RenamingAndRemovingKeepTheIndexTrue) {
  TComponent owner;
  TComponent& a = add(owner, "A");
  TComponent& b = add(owner, "B");
  a.SetName("First");
  EXPECT_EQ(owner.FindComponent("a"), nullptr);
  EXPECT_EQ(owner.FindComponent("FIRST"), &a);
  a.SetName("FIRST");  // only the case changes
  EXPECT_EQ(owner.FindComponent("first"), &a);
  EXPECT_EQ(a.Name(), "FIRST");
  // A taken name is refused and nothing changes.
  testing_support::expectFailure<platform::EComponentError>(
      [&] { b.SetName("first"); }, "EComponentError", "A component named first already exists");
  EXPECT_EQ(owner.FindComponent("B"), &b);
  // A component without a name is found by none.
  b.SetName("");
  EXPECT_EQ(owner.FindComponent("B"), nullptr);
  b.SetName("A");
  EXPECT_EQ(owner.FindComponent("a"), &b);
  std::unique_ptr<TComponent> removed = owner.RemoveComponent(b);
  EXPECT_EQ(owner.FindComponent("A"), nullptr);
  removed->SetName("First");  // no longer owned: nothing to collide with
  EXPECT_EQ(owner.FindComponent("First"), &a);
  owner.InsertComponent(std::move(removed));
  EXPECT_EQ(owner.FindComponent("First"), &a);
}

// Inserting does not check names: of several bearers the first in ownership order is found.
TEST(ComponentNames, OfSeveralBearersTheFirstOwnedIsFound) {
  TComponent owner;
  TComponent& first = add(owner, "Same");
  TComponent& second = add(owner, "SAME");
  TComponent& third = add(owner, "same");
  EXPECT_EQ(owner.FindComponent("same"), &first);
  std::unique_ptr<TComponent> gone = owner.RemoveComponent(first);
  EXPECT_EQ(owner.FindComponent("same"), &second);
  second.SetName("Other");
  EXPECT_EQ(owner.FindComponent("same"), &third);
  EXPECT_EQ(owner.FindComponent("other"), &second);
}

}  // namespace

// The tab order: kept while loading, moved otherwise, re-sorted by the kept values.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/form_fixture.h"

namespace {

using platform::TWinControl;

// Checks how a form numbers the controls that Tab visits, both in its own list and in the list
// held by the window peer. The tests work on the fixture's button1, button2 and memo, which start
// at places 0, 1 and 2. peers() turns an expected list of controls into the matching peers, so one
// order can be compared on both sides.
class TabOrderTest : public testing_support::FormFixture {
 protected:
  std::vector<TWinControl*> order() const { return form->TabOrderList(); }
  std::vector<platform::native::ControlPeer*> peers(std::vector<TWinControl*> controls) const {
    std::vector<platform::native::ControlPeer*> result;
    for (TWinControl* control : controls) result.push_back(control->Peer());
    return result;
  }
};

TEST_F(TabOrderTest, ControlsTakeTheirPlacesInTheOrderTheyArePutOnTheWindow) {
  EXPECT_EQ(order(), (std::vector<TWinControl*>{button1, button2, memo}));
  EXPECT_EQ(button1->TabOrder(), 0);
  EXPECT_EQ(memo->TabOrder(), 2);
  EXPECT_EQ(window().tabOrder(), peers({button1, button2, memo}));
}

TEST_F(TabOrderTest, SettingTheValueMovesTheControl) {
  // The memo goes from 2 to 0 and the controls before it shift down by one: button1 from 0 to 1,
  // button2 from 1 to 2.
  memo->SetTabOrder(0);
  EXPECT_EQ(order(), (std::vector<TWinControl*>{memo, button1, button2}));
  EXPECT_EQ(button1->TabOrder(), 1);
  EXPECT_EQ(window().tabOrder(), peers({memo, button1, button2}));
  // A place outside the list is the end.
  memo->SetTabOrder(99);
  EXPECT_EQ(order(), (std::vector<TWinControl*>{button1, button2, memo}));
  EXPECT_EQ(memo->TabOrder(), 2);
}

TEST_F(TabOrderTest, WhileLoadingTheValueIsKeptAndTheControlStays) {
  memo->BeginReading();
  memo->SetTabOrder(0);
  memo->Loaded();
  EXPECT_EQ(memo->TabOrder(), 2);
  // The place and the kept value differ here: 2 is where the memo stands, 0 is what a later sort
  // would use.
  EXPECT_EQ(memo->KeptTabOrder(), 0);
  EXPECT_EQ(order(), (std::vector<TWinControl*>{button1, button2, memo}));
}

TEST_F(TabOrderTest, SortTabOrderPlacesTheControlsByTheirKeptValues) {
  for (TWinControl* control : std::vector<TWinControl*>{button1, button2, memo})
    control->BeginReading();
  memo->SetTabOrder(0);
  button1->SetTabOrder(-1);  // counts as the end
  button2->SetTabOrder(1);
  // The kept values are 0, 1 and -1; sorted as plain numbers, button1 would come first instead of
  // last.
  form->SortTabOrder();
  EXPECT_EQ(order(), (std::vector<TWinControl*>{memo, button2, button1}));
  EXPECT_EQ(window().tabOrder(), peers({memo, button2, button1}));
  // After the sort the kept value is the place reached, not the -1 that was set.
  EXPECT_EQ(button1->KeptTabOrder(), 2);
  for (TWinControl* control : std::vector<TWinControl*>{button1, button2, memo}) control->Loaded();
}

TEST_F(TabOrderTest, AControlWithoutAParentKeepsItsValue) {
  platform::TButton button;
  EXPECT_EQ(button.TabOrder(), -1);
  button.SetTabOrder(4);
  EXPECT_EQ(button.TabOrder(), 4);
  // Places 0 to 2 are taken, so the kept 4 lies past the end and the button lands at 3.
  button.SetParent(form.get());
  EXPECT_EQ(button.TabOrder(), 3);
}

}  // namespace

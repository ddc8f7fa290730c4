// The window's tab order after a reading that adds controls and gives them tab orders: the
// list and the peer's order, for a reading that completes and for one that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reading/reading_fixture.h"

namespace {

class WindowTabOrder : public testing_support::ReadingFixture {
 protected:
  // The names of the controls in the order the window's peer moves the focus through them.
  std::vector<std::string> peerTabOrder() const {
    std::vector<std::string> names;
    for (platform::native::ControlPeer* peer : windowPeer().tabOrder()) {
      for (const platform::TWinControl* control : window->TabOrderList()) {
        if (control->Peer() == peer) names.push_back(control->Name());
      }
    }
    return names;
  }
};

// Ties keep the order in which the controls stood; a negative value goes to the end; a
// value past the end is the end; existing controls are sorted with the new ones.
TEST_F(WindowTabOrder, AReadingSortsTheControlsByTheirValuesOnce) {
  readFile(*window,
           "object Pru: TPru\n"
           "  inherited Memo1: TMemo\n"
           "    TabOrder = 0\n"
           "  end\n"
           "  object Button7: TButton\n"
           "    TabOrder = 2\n"
           "  end\n"
           "  object Button8: TButton\n"
           "    TabOrder = 2\n"
           "  end\n"
           "  object Button9: TButton\n"
           "    TabOrder = -1\n"
           "  end\n"
           "  object Button10: TButton\n"
           "    TabOrder = 0\n"
           "  end\n"
           "  object Button11: TButton\n"
           "    TabOrder = 500\n"
           "  end\n"
           "  object Button12: TButton\n"
           "  end\n"
           "end\n");
  // The memo, not loading, moved to the front at once; the rest sorted at the end.
  const std::vector<std::string> expected = {
      "Memo1",   "Button1", "Button10", "Button2",  "Button4",  "Button7", "Button8",
      "Button5", "Button3", "Button6",  "Button12", "Button11", "Button9"};
  EXPECT_EQ(tabOrder(), expected);
  EXPECT_EQ(peerTabOrder(), expected);
  EXPECT_EQ(window->Button1->TabOrder(), 1);
  EXPECT_EQ(window->Button1->KeptTabOrder(), 1);
}

// A failed reading sorts nothing; the peer's order is the list's, the new button last.
TEST_F(WindowTabOrder, AFailedReadingLeavesTheOrderInWhichTheControlsArrived) {
  readFileFails<platform::EClassNotFound>(*window,
                                          "object Pru: TPru\n"
                                          "  object Button7: TButton\n"
                                          "    TabOrder = 0\n"
                                          "  end\n"
                                          "  object Label1: TLabel\n"
                                          "  end\n"
                                          "end\n",
                                          "EClassNotFound", "Class TLabel not found");
  const std::vector<std::string> expected = {"Button1", "Button2", "Button4", "Memo1",
                                             "Button5", "Button3", "Button6", "Button7"};
  EXPECT_EQ(tabOrder(), expected);
  EXPECT_EQ(peerTabOrder(), expected);
}

}  // namespace

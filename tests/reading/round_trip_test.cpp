// A saved file read back onto the object that wrote it changes nothing and raises nothing:
// the window's whole property text, its nested blocks included, is the same before and
// after, but for the window's new name.
#include <gtest/gtest.h>

#include <string>

#include "tests/reading/reading_fixture.h"

namespace {

using testing_support::replaced;

class ReadingRoundTrip : public testing_support::ReadingFixture {
 protected:
  void changeMemosColourAndFont() {
    backend.queueColor(platform::native::ColorDialogAnswer{0x0080FF, {}});
    click(*window->Button4);
    platform::native::FontDialogAnswer courier;
    courier.font = {"Courier New", -16, 700, true, true, false, 204};
    courier.colorChanged = true;
    courier.color = 0x008000;
    backend.queueFont(courier);
    click(*window->Button5);
  }
};

TEST_F(ReadingRoundTrip, TheMemosFileChangesNothingOnTheMemo) {
  changeMemosColourAndFont();
  memoPeer().userType("uno dos tres cuatro cinco seis\r\n\r\nfin");
  saveMemo();
  const std::string before = memoText();
  const std::string windowBefore = funciones::ComponenteATexto(*window);

  funciones::LeerComponente(*window->Memo1, folder / "memo.txt");
  EXPECT_EQ(memoText(), before);
  EXPECT_EQ(funciones::ComponenteATexto(*window), windowBefore);
}

TEST_F(ReadingRoundTrip, TheWindowsFileChangesNothingOnTheWindowButItsName) {
  changeMemosColourAndFont();
  saveWindow();
  // With its nested blocks: reading the window's own lines touches none of its components.
  const std::string before = funciones::ComponenteATexto(*window);

  funciones::LeerComponente(*window, folder / "window.txt");
  EXPECT_EQ(funciones::ComponenteATexto(*window),
            replaced(before, "object Pru: TPru", "object Pru_1: TPru"));
  EXPECT_TRUE(hasFocus(*window->Button3));
}

}  // namespace

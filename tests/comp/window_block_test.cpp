// What the window's property text holds: its own lines as saved, its nested blocks before the
// cut, and the stored rules of its size, scrolling, frame and scale.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/graphics_types.h"
#include "tests/comp/pru_fixture.h"
#include "tests/support/label_test_name.h"
#include "tests/support/saved_window_text.h"

namespace {

using testing_support::crlf;

class WindowBlock : public testing_support::PruFixture {};

using namespace testing_support::saved_window;

// The object line with the window's placement, which every case keeps.
const std::string kHeader = kObjectLine + kPlacement;

TEST_F(WindowBlock, SavesItsSixteenOwnLinesAndNoNestedBlock) {
  // The expected pieces are written with plain line feeds, and crlf turns them into the line
  // breaks of the saved file.
  EXPECT_EQ(saveWindow(), crlf(kObjectLine + kOwnLines + kEnd));
}

TEST_F(WindowBlock, WritesTheNestedBlocksOfItsElevenComponentsBeforeTheCut) {
  // Queued before the click, so that the save dialog is answered with a cancel and the click has
  // no effect but the focus.
  backend.queueFileCancel();
  click(*window->Button3);  // the focus moves to Button3; nothing is saved
  // Calls the text routine directly instead of saving, as a saved window has lost its nested
  // blocks. The window's own lines come first, then the seven controls by TabOrder from 0 to 6,
  // which puts Button4 and Memo1 ahead of Button3, and then the four dialogs, which have no
  // TabOrder.
  EXPECT_EQ(funciones::ComponenteATexto(*window),
            crlf(kHeader + kSize + kActive + kCaption + kColorAndFont + kVisible + kScale +
                 "  object Button1: TButton\n"
                 "    Left = 160\n"
                 "    Top = 64\n"
                 "    Width = 113\n"
                 "    Height = 25\n"
                 "    Caption = 'Guardar prop. Memo'\n"
                 "    TabOrder = 0\n"
                 "    OnClick = Button1Click\n"
                 "  end\n"
                 "  object Button2: TButton\n"
                 "    Left = 160\n"
                 "    Top = 88\n"
                 "    Width = 113\n"
                 "    Height = 25\n"
                 "    Caption = 'Abrir prop. Memo'\n"
                 "    TabOrder = 1\n"
                 "    OnClick = Button2Click\n"
                 "  end\n"
                 "  object Button4: TButton\n"
                 "    Left = 160\n"
                 "    Top = 8\n"
                 "    Width = 75\n"
                 "    Height = 25\n"
                 "    Caption = 'Color fondo'\n"
                 "    TabOrder = 2\n"
                 "    OnClick = Button4Click\n"
                 "  end\n"
                 "  object Memo1: TMemo\n"
                 "    Left = 8\n"
                 "    Top = 8\n"
                 "    Width = 137\n"
                 "    Height = 177\n"
                 "    Lines.Strings = (\n"
                 "      'Prueba de '\n"
                 "      'grabaci'#243'n/lectura'\n"
                 "      'de componentes')\n"
                 "    TabOrder = 3\n"
                 "  end\n"
                 "  object Button5: TButton\n"
                 "    Left = 160\n"
                 "    Top = 32\n"
                 "    Width = 75\n"
                 "    Height = 25\n"
                 "    Caption = 'Fuente'\n"
                 "    TabOrder = 4\n"
                 "    OnClick = Button5Click\n"
                 "  end\n"
                 "  object Button3: TButton\n"
                 "    Left = 160\n"
                 "    Top = 120\n"
                 "    Width = 113\n"
                 "    Height = 25\n"
                 "    Caption = 'Guardar prop. Form'\n"
                 "    TabOrder = 5\n"
                 "    OnClick = Button3Click\n"
                 "  end\n"
                 "  object Button6: TButton\n"
                 "    Left = 160\n"
                 "    Top = 144\n"
                 "    Width = 113\n"
                 "    Height = 25\n"
                 "    Caption = 'Abrir prop. Form'\n"
                 "    TabOrder = 6\n"
                 "    OnClick = Button6Click\n"
                 "  end\n"
                 "  object OpenDialog1: TOpenDialog\n"
                 "    Left = 288\n"
                 "    Top = 8\n"
                 "  end\n"
                 "  object SaveDialog1: TSaveDialog\n"
                 "    Left = 288\n"
                 "    Top = 40\n"
                 "  end\n"
                 "  object ColorDialog1: TColorDialog\n"
                 "    Left = 320\n"
                 "    Top = 8\n"
                 "  end\n"
                 "  object FontDialog1: TFontDialog\n"
                 "    Font.Charset = DEFAULT_CHARSET\n"
                 "    Font.Color = clWindowText\n"
                 "    Font.Height = -11\n"
                 "    Font.Name = 'MS Sans Serif'\n"
                 "    Font.Style = []\n"
                 "    Left = 320\n"
                 "    Top = 40\n"
                 "  end\n"
                 "end\n"));
}

// A change of the window's state and the saved file it gives.
struct StoredCase {
  // Names the case twice: in failure output through PrintTo, and in the test's name once
  // testNameOfLabel has converted it.
  const char* label;
  // A plain function pointer, so the lambdas in the table cannot capture anything and must reach
  // all they change through the window.
  void (*change)(TPru&);
  // Held with plain line feeds; the test converts it before comparing.
  std::string expected;
};

// GoogleTest finds this overload by the argument's namespace. Without it, a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << c.label;
}

// Each expected text starts with kHeader and lists the pieces in the order of the saved file, with
// the changed line at its own place among them. The strings are built at start-up in order of
// definition, so kHeader has to stay above this table. Where kSize is missing, the ClientHeight
// and ClientWidth lines stand in for it, and they come after the caption instead of before
// kActive.
const StoredCase kStoredCases[] = {
    {"client size instead of window size", [](TPru& w) { w.SetAutoScroll(false); },
     kHeader + kActive + "  AutoScroll = False\n" + kCaption +
         "  ClientHeight = 193\n  ClientWidth = 356\n" + kColorAndFont + kVisible + kScale + kEnd},
    {"window size for a scroll range",
     [](TPru& w) {
       // Turning automatic scrolling off would by itself give the client size, as in the case
       // above. The range of 300 brings the window size back, and the range is written too because
       // scrolling is no longer automatic. The next case sets a range with automatic scrolling
       // left on, and no line appears for it.
       w.SetAutoScroll(false);
       w.VertScrollBar().SetRange(300);
     },
     kHeader + kSize + "  VertScrollBar.Range = 300\n" + kActive + "  AutoScroll = False\n" +
         kCaption + kColorAndFont + kVisible + kScale + kEnd},
    {"range not stored while scrolling automatically",
     [](TPru& w) { w.HorzScrollBar().SetRange(500); },
     kHeader + kSize + kActive + kCaption + kColorAndFont + kVisible + kScale + kEnd},
    {"frame that cannot be resized",
     [](TPru& w) {
       // The frame adds its own BorderStyle line, and with automatic scrolling off and no range
       // set the client size is again stored, with the same 193 by 356 as in the first case.
       w.SetBorderStyle(platform::TFormBorderStyle::bsDialog);
       w.SetAutoScroll(false);
     },
     kHeader + kActive + "  BorderStyle = bsDialog\n" + kCaption +
         "  ClientHeight = 193\n  ClientWidth = 356\n" + kColorAndFont + kVisible + kScale + kEnd},
    {"scroll increment", [](TPru& w) { w.HorzScrollBar().SetIncrement(16); },
     kHeader + kSize + "  HorzScrollBar.Increment = 16\n" + kActive + kCaption + kColorAndFont +
         kVisible + kScale + kEnd},
    {"no scroll increment when smooth",
     [](TPru& w) {
       // The increment of 16 alone would be written, as the case above shows. Once Smooth is set
       // only the Smooth line appears, though the increment was changed first.
       w.HorzScrollBar().SetIncrement(16);
       w.HorzScrollBar().SetSmooth(true);
     },
     kHeader + kSize + "  HorzScrollBar.Smooth = True\n" + kActive + kCaption + kColorAndFont +
         kVisible + kScale + kEnd},
    {"design size for an anchored control",
     [](TPru& w) {
       // Adding the bottom edge to left and top is what makes the DesignSize lines appear. They
       // hold the client width and then the height, 356 and 193, the reverse of the order in which
       // ClientHeight and ClientWidth are written.
       w.Memo1->SetAnchors(platform::memberBit(platform::akLeft) |
                           platform::memberBit(platform::akTop) |
                           platform::memberBit(platform::akBottom));
     },
     kHeader + kSize + kActive + kCaption + kColorAndFont + kVisible +
         "  DesignSize = (\n    356\n    193)\n" + kScale + kEnd},
    {"maximised", [](TPru& w) { w.SetWindowState(platform::wsMaximized); },
     kHeader + kSize + kActive + kCaption + kColorAndFont + kVisible +
         "  WindowState = wsMaximized\n" + kScale + kEnd},
    {"unscaled", [](TPru& w) { w.SetScaled(false); },
     kHeader + kSize + kActive + kCaption + kColorAndFont + "  Scaled = False\n" + kVisible +
         "  PixelsPerInch = 0\n  TextHeight = 13\n" + kEnd},
    {"parent font", [](TPru& w) { w.SetParentFont(true); },
     kHeader + kSize + kActive + kCaption +
         "  Color = clBtnFace\n  ParentFont = True\n  OldCreateOrder = False\n" + kVisible +
         kScale + kEnd},
};

// TEST_P needs the parameter interface beside the fixture; GetParam comes from it.
class WindowStoredRules : public testing_support::PruFixture,
                          public ::testing::WithParamInterface<StoredCase> {};

TEST_P(WindowStoredRules, PlaceTheirLines) {
  // Every case runs on a fixture object of its own, so a change made here does not reach the next
  // case.
  GetParam().change(*window);
  EXPECT_EQ(saveWindow(), crlf(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Changes, WindowStoredRules, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and requires them to differ, so labels with spaces are
                           // converted, and two labels must not become the same name.
                           return testing_support::testNameOfLabel(info.param.label);
                         });

}  // namespace

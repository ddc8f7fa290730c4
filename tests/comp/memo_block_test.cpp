// What the memo's property text holds: at start-up, after the colour and font commands, after
// edits, and with the stored rules of its parent switches and anchors.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics_types.h"
#include "streaming/component_writer.h"
#include "tests/comp/pru_fixture.h"
#include "tests/support/label_test_name.h"

namespace {

using testing_support::crlf;
namespace native = platform::native;

class MemoBlock : public testing_support::PruFixture {};

// The expected texts are joined from this head, the lines and the tail, so a test can put extra
// properties between them. The block is only whole with the head first and the tail, which holds
// the closing end, last. Line breaks are bare here; crlf() converts the joined text before it is
// compared.
const std::string kHeader =
    "object Memo1: TMemo\n"
    "  Left = 8\n"
    "  Top = 8\n"
    "  Width = 137\n"
    "  Height = 177\n";
// A character outside ASCII is written as its number between quoted runs, so
// 'grabaci'#243'n/lectura' is a single item. The list's closing parenthesis follows the last item
// on the same line.
const std::string kLines =
    "  Lines.Strings = (\n"
    "    'Prueba de '\n"
    "    'grabaci'#243'n/lectura'\n"
    "    'de componentes')\n";
const std::string kTail =
    "  TabOrder = 3\n"
    "end\n";

// The weight decides the style that is written: 700 gives [fsBold], 400 gives []. The charset
// number comes out as an identifier, 1 as DEFAULT_CHARSET and 204 as RUSSIAN_CHARSET.
native::FontDialogAnswer fontAnswer(const char* face, int height, int weight, int charset) {
  native::FontDialogAnswer answer;
  answer.font.faceName = face;
  answer.font.height = height;
  answer.font.weight = weight;
  answer.font.charset = charset;
  return answer;
}

// Five head lines, four for the strings and two for the tail make the eleven. The extra line break
// belongs to what saveMemo() returns; memoText() in the other tests has none.
TEST_F(MemoBlock, AtStartUpSavesElevenLinesAndOneMoreLineBreak) {
  EXPECT_EQ(saveMemo(), crlf(kHeader + kLines + kTail + "\n"));
}

TEST_F(MemoBlock, AfterColourWritesTheColourRightAfterHeight) {
  struct Case {
    native::Rgb chosen;
    const char* written;
  };
  // Red is the low byte. A colour without an identifier is written in decimal: 0x0080FF is 128 *
  // 256 + 255 = 33023.
  const Case cases[] = {{0x0000FF, "clRed"}, {0xFFFFFF, "clWhite"}, {0x0080FF, "33023"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // The answer has to be queued before the click that uses it. All cases share one window, so
    // each colour must replace the one before.
    backend.queueColor(native::ColorDialogAnswer{c.chosen, {}});
    click(*window->Button4);
    EXPECT_EQ(memoText(), crlf(kHeader + "  Color = " + c.written + "\n" + kLines + kTail));
  }
}

TEST_F(MemoBlock, AfterFontWritesFiveFontLinesThenParentFont) {
  // Setting a colour first shows that the memo's Color and its Font.Color are kept apart: the font
  // line still says clWindowText.
  backend.queueColor(native::ColorDialogAnswer{0x0000FF, {}});
  click(*window->Button4);
  backend.queueFont(fontAnswer("Arial", -13, 700, 1));
  click(*window->Button5);
  EXPECT_EQ(memoText(), crlf(kHeader +
                             "  Color = clRed\n"
                             "  Font.Charset = DEFAULT_CHARSET\n"
                             "  Font.Color = clWindowText\n"
                             "  Font.Height = -13\n"
                             "  Font.Name = 'Arial'\n"
                             "  Font.Style = [fsBold]\n" +
                             kLines + "  ParentFont = False\n" + kTail));
}

TEST_F(MemoBlock, AfterFontWithoutStyleWritesAnEmptyStyle) {
  backend.queueFont(fontAnswer("Arial", -13, 400, 204));
  click(*window->Button5);
  EXPECT_EQ(memoText(), crlf(kHeader +
                             "  Font.Charset = RUSSIAN_CHARSET\n"
                             "  Font.Color = clWindowText\n"
                             "  Font.Height = -13\n"
                             "  Font.Name = 'Arial'\n"
                             "  Font.Style = []\n" +
                             kLines + "  ParentFont = False\n" + kTail));
}

TEST_F(MemoBlock, EmptiedMemoWritesNoLines) {
  // With no text the whole Lines.Strings property is left out, not written as an empty list.
  memoPeer().userType("");
  EXPECT_EQ(memoText(), crlf(kHeader + kTail));
}

TEST_F(MemoBlock, WrappedParagraphIsWrittenAsTwoItems) {
  // 21 characters fit on a line of the memo's width.
  memoPeer().userType("uno dos tres cuatro cinco seis");
  // The first item has 20 characters with its trailing space, and "cinco" would pass the 21 that
  // fit. The space at the break stays in the first item.
  EXPECT_EQ(memoText(), crlf(kHeader +
                             "  Lines.Strings = (\n"
                             "    'uno dos tres cuatro '\n"
                             "    'cinco seis')\n" +
                             kTail));
}

TEST_F(MemoBlock, CursorReadAsCrSizeIsWrittenAsCrSizeAll) {
  // Both identifiers stand for -22, so the number cannot tell which one was read, and writing
  // picks crSizeAll.
  funciones::TextoAComponente(*window->Memo1, "object Memo1: TMemo\n  Cursor = crSize\nend\n");
  EXPECT_EQ(window->Memo1->Cursor(), -22);
  EXPECT_EQ(memoText(), crlf(kHeader + "  Cursor = crSizeAll\n" + kLines + kTail));
}

TEST_F(MemoBlock, LineLongerThan4096CharactersKeepsItsFirst4096) {
  // With wrapping on, the text would be split into many short items and none would reach the
  // limit.
  window->Memo1->SetWordWrap(false);
  memoPeer().userType(std::string(4000, 'a') + std::string(1000, 'b'));
  // Comparing the block and not its text keeps the check independent of how a long string is split
  // into tokens.
  const pru::proptext::ObjectBlock block =
      pru::proptext::toBlock(streaming::writeComponent(*window->Memo1));
  std::vector<pru::proptext::PropertyLine> lines;
  for (const pru::proptext::PropertyLine& line : block.properties) {
    if (line.path == "Lines.Strings") lines.push_back(line);
  }
  // The cut falls among the b's: 4000 + 96 = 4096. The other 904 characters are dropped, not moved
  // to a second item.
  const std::u16string kept = std::u16string(4000, u'a') + std::u16string(96, u'b');
  const std::vector<pru::proptext::PropertyLine> expected = {
      {"Lines.Strings", pru::proptext::List{{pru::proptext::Text{kept}}}}};
  EXPECT_EQ(lines, expected);
}

// A change of the memo's state and the lines it adds where the stored rules place them.
struct StoredCase {
  const char* label;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*change)(platform::TMemo&);
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredCase.
void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << c.label;
}

// The table copies from kHeader, kLines and kTail while it is initialised, so it must stay below
// them in this file.
const StoredCase kStoredCases[] = {
    {"parent colour", [](platform::TMemo& m) { m.SetParentColor(true); },
     kHeader + kLines + "  ParentColor = True\n" + kTail},
    {"parent 3-D", [](platform::TMemo& m) { m.SetCtl3D(false); },
     kHeader + "  Ctl3D = False\n" + kLines + "  ParentCtl3D = False\n" + kTail},
    {"parent reading order", [](platform::TMemo& m) { m.SetBiDiMode(platform::bdRightToLeft); },
     kHeader + "  BiDiMode = bdRightToLeft\n" + kLines + "  ParentBiDiMode = False\n" + kTail},
    {"parent hints", [](platform::TMemo& m) { m.SetShowHint(true); },
     kHeader + kLines + "  ParentShowHint = False\n  ShowHint = True\n" + kTail},
    {"anchors that the alignment implies",
     [](platform::TMemo& m) {
       // All four anchor bits are set, which is what alClient implies, so no Anchors line is
       // expected.
       m.SetAlign(platform::alClient);
       m.SetAnchors(0xF);
     },
     kHeader + "  Align = alClient\n" + kLines + kTail},
    {"anchors of their own",
     [](platform::TMemo& m) {
       m.SetAnchors(platform::memberBit(platform::akLeft) | platform::memberBit(platform::akTop) |
                    platform::memberBit(platform::akRight));
     },
     kHeader + "  Anchors = [akLeft, akTop, akRight]\n" + kLines + kTail},
    {"cursor without identifier", [](platform::TMemo& m) { m.SetCursor(-5); },
     kHeader + "  Cursor = -5\n" + kLines + kTail},
    {"hint", [](platform::TMemo& m) { m.SetHint("Ayuda"); },
     kHeader + "  Hint = 'Ayuda'\n" + kLines + kTail},
    {"scroll bars and no wrapping",
     [](platform::TMemo& m) {
       // WordWrap comes after TabOrder, so this case spells out its ending and cannot use kTail.
       m.SetScrollBars(platform::ssVertical);
       m.SetWordWrap(false);
     },
     kHeader + kLines + "  ScrollBars = ssVertical\n  TabOrder = 3\n  WordWrap = False\nend\n"},
};

class MemoStoredRules : public testing_support::PruFixture,
                        public ::testing::WithParamInterface<StoredCase> {};

TEST_P(MemoStoredRules, PlaceTheirLines) {
  GetParam().change(*window->Memo1);
  EXPECT_EQ(memoText(), crlf(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Changes, MemoStoredRules, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and labels hold spaces and hyphens. Labels must still differ
                           // once converted, since duplicate names are refused.
                           return testing_support::testNameOfLabel(info.param.label);
                         });

}  // namespace

// The memo's lines as it lays them out on its peer, and its text written through Lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/memo_text.h"
#include "tests/platform/expect_failure.h"
#include "tests/platform/form_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class MemoLinesTest : public testing_support::FormFixture {
 protected:
  // From here on, every OnChange of the memo adds one to changes.
  void countChanges() {
    memo->SetOnChange({&counter_, platform::methodThunk<Counter, &Counter::changed>});
  }

  int changes = 0;

 private:
  struct Counter : platform::TPersistent {
    explicit Counter(int& count) : count(count) {}
    std::string_view ClassName() const override { return "Counter"; }
    void changed(platform::TPersistent*) { ++count; }
    int& count;
  };
  Counter counter_{changes};
};

// The memo is 137 pixels wide: 129 for text, 21 characters of the -11 font.
TEST_F(MemoLinesTest, LinesAreTheTextAsLaidOut) {
  struct Case {
    const char* name;
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"empty memo", "", {}},
      {"final break not counted", "a\r\nb\r\n", {"a", "b"}},
      {"empty last line kept", "a\r\n\r\n", {"a", ""}},
      {"no final break", "a\r\nb", {"a", "b"}},
      {"paragraph wrapped before the word that does not fit",
       "Prueba de grabacion lectura",
       {"Prueba de grabacion ", "lectura"}},
      {"a word longer than a line breaks at the character",
       std::string(30, 'x'),
       {std::string(21, 'x'), std::string(9, 'x')}},
  };
  for (const Case& c : cases) {
    memo->SetText(c.text);
    EXPECT_EQ(memo->Lines().ToVector(), c.lines) << c.name;
    EXPECT_EQ(memo->Lines().Count(), static_cast<int>(c.lines.size())) << c.name;
  }
}

TEST_F(MemoLinesTest, LinesFollowTheWidthTheFontAndWordWrap) {
  const std::string text = "aaaa bbbb cccc";
  memo->SetText(text);
  EXPECT_EQ(memo->Lines().ToVector(), Lines{text});
  memo->SetWidth(8 + 6 * 10);
  EXPECT_EQ(memo->Lines().ToVector(), (Lines{"aaaa bbbb ", "cccc"}));
  memo->SetWidth(137);
  memo->Font().SetHeight(-22);  // 12 pixels a character: 10 a line
  EXPECT_EQ(memo->Lines().ToVector(), (Lines{"aaaa bbbb ", "cccc"}));
  memo->SetWordWrap(false);
  EXPECT_EQ(memo->Lines().ToVector(), Lines{text});
}

// The lines are laid out once and kept: every change that moves a break must show in the
// next Count and Get, whichever of them reads first.
TEST_F(MemoLinesTest, EveryChangeIsSeenByTheNextRead) {
  struct Case {
    const char* name;
    std::function<void()> change;
    Lines lines;
  };
  const std::string text = "aaaa bbbb cccc dddd eeee";
  const Case cases[] = {
      {"the text", [&] { memo->SetText("x y"); }, {"x y"}},
      {"the user's typing", [&] { ASSERT_TRUE(memoPeer().userType("typed\r\n")); }, {"typed"}},
      {"the width",
       [&] { memo->SetWidth(8 + 6 * 5); },
       {"aaaa ", "bbbb ", "cccc ", "dddd ", "eeee", "x"}},
      {"the font", [&] { memo->Font().SetHeight(-22); }, {"aaaa bbbb ", "cccc dddd ", "eeee", "x"}},
      {"the parent's font",
       [&] { form->Font().SetHeight(-22); },
       {"aaaa bbbb ", "cccc dddd ", "eeee", "x"}},
      {"word wrap", [&] { memo->SetWordWrap(false); }, {text, "x"}},
      {"the lines", [&] { memo->Lines().Delete(1); }, {"aaaa bbbb cccc dddd ", "x"}},
      {"the peer going", [&] { memo->SetParent(nullptr); }, {text, "x"}},
  };
  for (const Case& c : cases) {
    for (bool countFirst : {true, false}) {
      memo->SetParent(form.get());
      memo->SetWordWrap(true);
      memo->SetWidth(137);
      memo->SetParentFont(true);
      form->Font().SetHeight(-11);
      memo->SetText(text + "\r\nx");
      ASSERT_EQ(memo->Lines().Count(), 3) << c.name;  // "aaaa bbbb cccc dddd ", "eeee", "x"
      ASSERT_EQ(memo->Lines().Get(0), "aaaa bbbb cccc dddd ") << c.name;
      c.change();
      if (countFirst) {
        EXPECT_EQ(memo->Lines().Count(), static_cast<int>(c.lines.size())) << c.name;
      }
      Lines read;
      for (std::size_t i = 0; i < c.lines.size(); ++i) {
        read.push_back(memo->Lines().Get(static_cast<int>(i)));
      }
      if (!countFirst) {
        EXPECT_EQ(memo->Lines().Count(), static_cast<int>(c.lines.size())) << c.name;
      }
      EXPECT_EQ(read, c.lines) << c.name << (countFirst ? ", count first" : ", get first");
    }
  }
}

TEST_F(MemoLinesTest, ALineIsCutTo4096Characters) {
  memo->SetWordWrap(false);
  memo->SetText(std::string(5000, 'x') + "\r\nend");
  EXPECT_EQ(memo->Lines().ToVector(), (Lines{std::string(4096, 'x'), "end"}));
}

TEST_F(MemoLinesTest, SetStringsReplacesTheWholeText) {
  memo->SetText("old");
  memo->Lines().SetStrings({"Prueba de ", "grabaci\xF3n/lectura", "de componentes"});
  EXPECT_EQ(memo->Text(), "Prueba de \r\ngrabaci\xF3n/lectura\r\nde componentes\r\n");
  EXPECT_EQ(memoPeer().text(), memo->Text());
  EXPECT_EQ(memo->Lines().ToVector(),
            (Lines{"Prueba de ", "grabaci\xF3n/lectura", "de componentes"}));
  memo->Lines().SetStrings({});
  EXPECT_EQ(memo->Text(), "");
}

TEST_F(MemoLinesTest, AddKeepsAWrappedParagraphWhole) {
  memo->SetText("Prueba de grabacion lectura");
  memo->Lines().Add("z");
  EXPECT_EQ(memo->Text(), "Prueba de grabacion lectura\r\nz\r\n");
  EXPECT_EQ(memo->Lines().ToVector(), (Lines{"Prueba de grabacion ", "lectura", "z"}));
}

// Appending lays out only the new lines: after every kind of ending of the text before, the
// lines are those of the whole text laid out afresh, and so is the text.
TEST_F(MemoLinesTest, AddingLineByLineGivesTheLinesOfTheWholeText) {
  struct Case {
    const char* name;
    std::string before;
    std::vector<std::string> added;
    std::string text;
  };
  const std::string wrapped = "Prueba de grabacion lectura";
  const Case cases[] = {
      {"empty memo", "", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
      {"after a final break", "x\r\n", {"a"}, "x\r\na\r\n"},
      {"after a lone LF", "x\n", {"a"}, "x\na\r\n"},
      {"after no break", wrapped, {"a"}, wrapped + "\r\na\r\n"},
      {"after a lone CR, a line that begins with LF", "x\r", {"\ny"}, "x\r\ny\r\n"},
      {"a line that holds breaks and wraps",
       "x\r\n",
       {wrapped + "\r\nz\r"},
       "x\r\n" + wrapped + "\r\nz\r\r\n"},
  };
  for (const Case& c : cases) {
    memo->SetText(c.before);
    ASSERT_EQ(memo->Lines().Count(), static_cast<int>(memo->Lines().ToVector().size()));
    for (const std::string& line : c.added) memo->Lines().Add(line);
    const Lines appended = memo->Lines().ToVector();
    EXPECT_EQ(memo->Text(), c.text) << c.name;
    memo->SetText(c.text);
    EXPECT_EQ(appended, memo->Lines().ToVector()) << c.name;
  }
  // Without a peer as well.
  memo->SetParent(nullptr);
  memo->SetText("x");
  memo->Lines().Add("a");
  EXPECT_EQ(memo->Text(), "x\r\na\r\n");
  EXPECT_EQ(memo->Lines().ToVector(), (Lines{"x", "a"}));
}

TEST_F(MemoLinesTest, InsertAndDeleteWorkOnTheLinesAsLaidOut) {
  memo->Lines().SetStrings({"a", "b", "c"});
  memo->Lines().Delete(0);
  memo->Lines().Insert(1, "x");
  EXPECT_EQ(memo->Text(), "b\r\nx\r\nc\r\n");
  memo->Lines().Clear();
  EXPECT_EQ(memo->Lines().Count(), 0);
}

// Deleting a line makes the text the other laid-out lines, each followed by CR LF, whether the
// peer removes only that line (the text already is its lines) or rewrites the text.
TEST_F(MemoLinesTest, DeleteRemovesOneLaidOutLine) {
  struct Case {
    const char* name;
    std::function<void()> fill;
    int index;
    std::string text;
    Lines lines;
  };
  const std::string wrapped = "Prueba de grabacion lectura";  // "Prueba de grabacion ", "lectura"
  const std::string longLine(5000, 'x');  // no wrapping: one line of 4096 characters
  const Case cases[] = {
      {"first",
       [&] {
         memo->Lines().SetStrings({"a", "b", "c"});
       },
       0,
       "b\r\nc\r\n",
       {"b", "c"}},
      {"middle",
       [&] {
         memo->Lines().SetStrings({"a", "b", "c"});
       },
       1,
       "a\r\nc\r\n",
       {"a", "c"}},
      {"last",
       [&] {
         memo->Lines().SetStrings({"a", "b", "c"});
       },
       2,
       "a\r\nb\r\n",
       {"a", "b"}},
      {"the only line", [&] { memo->Lines().SetStrings({"a"}); }, 0, "", {}},
      {"an empty line",
       [&] {
         memo->Lines().SetStrings({"a", "", "b"});
       },
       1,
       "a\r\nb\r\n",
       {"a", "b"}},
      {"the end of a wrapped paragraph",
       [&] { memo->SetText(wrapped + "\r\nx"); },
       1,
       "Prueba de grabacion \r\nx\r\n",
       {"Prueba de grabacion ", "x"}},
      {"the start of a wrapped paragraph",
       [&] { memo->SetText(wrapped); },
       0,
       "lectura\r\n",
       {"lectura"}},
      {"a line after a wrapped paragraph",
       [&] { memo->SetText(wrapped + "\r\nx\r\ny\r\n"); },
       2,
       "Prueba de grabacion \r\nlectura\r\ny\r\n",
       {"Prueba de grabacion ", "lectura", "y"}},
      {"a wrapped paragraph appended to the lines",
       [&] {
         memo->Lines().SetStrings({"a"});
         memo->Lines().Count();
         memo->Lines().Add(wrapped);
       },
       0,
       "Prueba de grabacion \r\nlectura\r\n",
       {"Prueba de grabacion ", "lectura"}},
      {"lone breaks and no final break",
       [&] { memo->SetText("a\nb\rc"); },
       2,
       "a\r\nb\r\n",
       {"a", "b"}},
      {"a line cut at 4096 characters",
       [&] {
         memo->SetWordWrap(false);
         memo->Lines().SetStrings({"a", longLine});
       },
       0,
       std::string(4096, 'x') + "\r\n",
       {std::string(4096, 'x')}},
  };
  countChanges();
  for (const Case& c : cases) {
    memo->SetWordWrap(true);
    c.fill();
    memo->Lines().Count();  // laid out before the delete, as a loop over the lines has it
    changes = 0;
    memo->Lines().Delete(c.index);
    EXPECT_EQ(changes, 1) << c.name;
    EXPECT_EQ(memo->Text(), c.text) << c.name;
    EXPECT_EQ(memo->Lines().ToVector(), c.lines) << c.name;
    // The lines kept are those of the text laid out afresh.
    memo->SetText(memo->Text());
    EXPECT_EQ(memo->Lines().ToVector(), c.lines) << c.name;
  }
}

// Deleting every line one by one, from the front and from the middle, of a text whose
// wrapped paragraph becomes lines at the first delete.
TEST_F(MemoLinesTest, DeletingLinesOneByOneKeepsTextAndLinesTogether) {
  const std::string text = "uno dos tres cuatro cinco seis siete\r\n\r\nx\r\ny";
  for (bool fromTheFront : {true, false}) {
    memo->SetText(text);
    while (memo->Lines().Count() > 0) {
      Lines rest = memo->Lines().ToVector();
      const int index = fromTheFront ? 0 : static_cast<int>(rest.size()) / 2;
      rest.erase(rest.begin() + index);
      memo->Lines().Delete(index);
      ASSERT_EQ(memo->Text(), platform::textOfLines(rest)) << fromTheFront;
      ASSERT_EQ(memo->Lines().ToVector(), rest) << fromTheFront;
    }
    EXPECT_EQ(memo->Text(), "");
  }
}

// Many lines deleted from the front (past the point where the text lets go of the bytes
// before it), from the back and from the middle, then lines added and the text laid out anew:
// at every step the text is the lines and the lines are the text's.
TEST_F(MemoLinesTest, DeletingFromEitherEndKeepsTextAndLinesTogether) {
  memo->SetWidth(4000);
  Lines rest;
  for (int i = 0; i < 300; ++i) rest.push_back("line " + std::to_string(i));
  memo->Lines().SetStrings(rest);
  const auto deleteAt = [&](int index) {
    rest.erase(rest.begin() + index);
    memo->Lines().Delete(index);
    ASSERT_EQ(memo->Lines().ToVector(), rest) << index;
    ASSERT_EQ(memo->Text(), platform::textOfLines(rest)) << index;
  };
  for (int i = 0; i < 200; ++i) deleteAt(0);
  for (int i = 0; i < 40; ++i) deleteAt(static_cast<int>(rest.size()) - 1);
  for (int i = 0; i < 40; ++i) deleteAt(static_cast<int>(rest.size()) / 3);
  memo->Lines().Add("added");
  rest.push_back("added");
  EXPECT_EQ(memo->Text(), platform::textOfLines(rest));
  memo->SetWidth(4001);
  EXPECT_EQ(memo->Lines().ToVector(), rest);
}

TEST_F(MemoLinesTest, AnIndexOutsideTheLinesFails) {
  using testing_support::expectFailure;
  memo->Lines().SetStrings({"a"});
  expectFailure<platform::EStringListError>([&] { memo->Lines().Get(1); }, "EStringListError",
                                            "List index out of bounds (1)");
  expectFailure<platform::EStringListError>([&] { memo->Lines().Insert(2, "x"); },
                                            "EStringListError", "List index out of bounds (2)");
  expectFailure<platform::EStringListError>([&] { memo->Lines().Delete(-1); }, "EStringListError",
                                            "List index out of bounds (-1)");
  EXPECT_EQ(memo->Text(), "a\r\n");
}

TEST_F(MemoLinesTest, TheTextOutlivesThePeer) {
  memo->SetText("Prueba de grabacion lectura");
  memo->SetParent(nullptr);
  EXPECT_EQ(memo->Peer(), nullptr);
  // Without a peer nothing lays the text out: a paragraph is one line.
  EXPECT_EQ(memo->Lines().ToVector(), Lines{"Prueba de grabacion lectura"});
  memo->SetParent(form.get());
  EXPECT_EQ(memoPeer().text(), "Prueba de grabacion lectura");
  EXPECT_EQ(memo->Lines().Count(), 2);
}

TEST_F(MemoLinesTest, TheUsersEditSetsModifiedUntilAReadingEnds) {
  countChanges();
  EXPECT_FALSE(memo->Modified());
  ASSERT_TRUE(memoPeer().userType("typed"));
  EXPECT_TRUE(memo->Modified());
  EXPECT_EQ(memo->Text(), "typed");
  EXPECT_EQ(changes, 1);
  memo->BeginReading();
  memo->Loaded();
  EXPECT_FALSE(memo->Modified());
}

}  // namespace

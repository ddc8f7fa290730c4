/*
 * Pins down how a TStringList breaks text into lines, edits them by index and moves them to and
 * from a file. Items are kept as given, even with breaks inside, and only splitting or loading
 * cuts at breaks. Saving ends each item with CR LF, so an item holding breaks comes back from the
 * file as several. A failed call must leave the list as it was, which the tests check by comparing
 * the whole content through ToVector.
 */
#include "platform/string_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exception.h"
#include "tests/platform/expect_failure.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace std::string_view_literals;
using Lines = std::vector<std::string>;
using platform::TStringList;
using testing_support::expectFailure;

struct SplitCase {
  // A view with its own length, made from sv literals, so that a NUL inside the content is part of
  // it. Built from a plain char pointer it would end at the first NUL.
  std::string_view content;
  Lines lines;
};

TEST(StringListSplit, SplitsAtEveryKindOfBreak) {
  // A break ends a line instead of separating two, so "end\r\n" is one line and "\r\n" is one
  // empty line. CR LF counts once, but LF CR counts twice: "a\n\rb" gives "a", "" and "b". A NUL
  // ends the whole text: what stands before it on its line is kept if there is anything, and
  // nothing after it is read.
  const SplitCase cases[] = {
      {""sv, {}},
      {"\r\n"sv, {""}},
      {"\n"sv, {""}},
      {"\r"sv, {""}},
      {"end"sv, {"end"}},
      {"end\r\n"sv, {"end"}},
      {"end\r\n\r\n"sv, {"end", ""}},
      {"a\nb\nc"sv, {"a", "b", "c"}},
      {"a\rb\r"sv, {"a", "b"}},
      {"a\r\nb\r\n"sv, {"a", "b"}},
      {"a\n\rb"sv, {"a", "", "b"}},
      {"a\r\r\nb"sv, {"a", "", "b"}},
      {"a\n\nb\n"sv, {"a", "", "b"}},
      {"  Left = 1\r\n\tx \r\n"sv, {"  Left = 1", "\tx "}},
      {"caf\xE9\x80\n\xFF"sv, {"caf\xE9\x80", "\xFF"}},
      {"a\nb\0c\nd"sv, {"a", "b"}},
      {"a\r\n\0\r\nb"sv, {"a"}},
      {"\0abc\r\n"sv, {}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.content)));
    EXPECT_EQ(TStringList::splitLines(c.content), c.lines);
  }
}

TEST(StringList, InsertsDeletesAndReadsByIndex) {
  TStringList list;
  platform::TStrings& strings = list;
  EXPECT_EQ(list.ClassName(), "TStringList");
  strings.Add("b");
  strings.Insert(0, "a");
  // Inserting at Count appends: the list is "a", "b" here and "d" lands at 2. The next insert at 2
  // moves "d" on to 3.
  strings.Insert(2, "d");
  strings.Insert(2, "c");
  strings.Add("object X\r\n  Left = 1\r\nend\r\n");  // one item, breaks and all
  EXPECT_EQ(strings.ToVector(), (Lines{"a", "b", "c", "d", "object X\r\n  Left = 1\r\nend\r\n"}));
  EXPECT_EQ(strings.Count(), 5);
  EXPECT_EQ(strings.Strings(4), "object X\r\n  Left = 1\r\nend\r\n");

  strings.Delete(1);
  // Indexes close up after each delete. With "b" gone, 3 is the item with the breaks, which was at
  // 4 before.
  strings.Delete(3);
  EXPECT_EQ(strings.ToVector(), (Lines{"a", "c", "d"}));
  EXPECT_EQ(strings.Get(2), "d");

  strings.Clear();
  EXPECT_EQ(strings.Count(), 0);
}

TEST(StringList, AnIndexOutsideTheListFailsAndChangesNothing) {
  struct Case {
    const char* what;
    Lines before;
    std::function<void(TStringList&)> call;
    const char* message;
  };
  // With three items, reading and deleting accept 0 to 2, while inserting also accepts 3, the end.
  // That is why the insert case uses 4 and the others 3.
  const Lines abc{"a", "b", "c"};
  const Case cases[] = {
      {"get -1", abc, [](TStringList& l) { l.Get(-1); }, "List index out of bounds (-1)"},
      {"get count", abc, [](TStringList& l) { l.Strings(3); }, "List index out of bounds (3)"},
      {"delete -1", abc, [](TStringList& l) { l.Delete(-1); }, "List index out of bounds (-1)"},
      {"delete count", abc, [](TStringList& l) { l.Delete(3); }, "List index out of bounds (3)"},
      {"insert -1", abc, [](TStringList& l) { l.Insert(-1, "x"); },
       "List index out of bounds (-1)"},
      {"insert past count", abc, [](TStringList& l) { l.Insert(4, "x"); },
       "List index out of bounds (4)"},
      {"get on empty", {}, [](TStringList& l) { l.Get(0); }, "List index out of bounds (0)"},
      {"insert 1 on empty",
       {},
       [](TStringList& l) { l.Insert(1, "x"); },
       "List index out of bounds (1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStringList list;
    list.SetStrings(c.before);
    expectFailure<platform::EStringListError>([&] { c.call(list); }, "EStringListError", c.message);
    EXPECT_EQ(list.ToVector(), c.before);
  }
}

TEST(StringList, AssignAndSetStringsReplaceTheWholeContent) {
  TStringList list;
  list.SetStrings({"old 1", "old 2", "old 3"});
  // Fewer items than before, so any left over from the old content would show.
  list.SetStrings({"x", "y"});
  EXPECT_EQ(list.ToVector(), (Lines{"x", "y"}));

  TStringList other;
  other.SetStrings({"p", "q", "r"});
  list.Assign(other);
  EXPECT_EQ(list.ToVector(), (Lines{"p", "q", "r"}));
  EXPECT_EQ(other.ToVector(), (Lines{"p", "q", "r"}));

  // Assigning a list to itself must keep the items; clearing the target before copying would lose
  // them.
  list.Assign(list);
  EXPECT_EQ(list.ToVector(), (Lines{"p", "q", "r"}));
}

class StringListFile : public testing::Test {
 protected:
  // Must stay declared before file_, whose initializer uses it: members are initialized in order
  // of declaration.
  testing_support::TempFolder folder_;
  const std::string file_ = folder_ / "lines";
};

TEST_F(StringListFile, SavingWritesEveryLineWithCrLfByteForByte) {
  struct Case {
    const char* what;
    Lines lines;
    std::string bytes;
  };
  const Case cases[] = {
      {"no lines", {}, ""},
      {"one empty line", {""}, "\r\n"},
      {"lines",
       {"object Memo1: TMemo", "  Left = 8", "", "end"},
       "object Memo1: TMemo\r\n  Left = 8\r\n\r\nend\r\n"},
      {"single-byte characters",
       {"grabaci\xF3n \x80\xFF", "\t\x01"},
       "grabaci\xF3n \x80\xFF\r\n\t\x01\r\n"},
      {"one item with its own breaks", {"object X\r\nend\r\n"}, "object X\r\nend\r\n\r\n"},
  };
  // The rows all write the same file, some with fewer bytes than the row before, so saving has to
  // replace the old content entirely.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStringList list;
    list.SetStrings(c.lines);
    list.SaveToFile(file_);
    EXPECT_EQ(testing_support::readBytes(file_), c.bytes);
  }
}

TEST_F(StringListFile, LoadingReplacesTheContentByTheFilesLines) {
  // The sv literal carries the bytes past the NUL into the file. The lone CR after "b\r\n" makes
  // the empty line, and the NUL stops the reading before "d".
  testing_support::writeBytes(file_, std::string("a\nb\r\n\rc\r\n\0d\r\n"sv));
  TStringList list;
  list.SetStrings({"previous"});
  list.LoadFromFile(file_);
  EXPECT_EQ(list.ToVector(), (Lines{"a", "b", "", "c"}));
}

TEST_F(StringListFile, TextSavedAsOneItemReadsBackAsItsLinesAndAnEmptyOne) {
  TStringList list;
  // The item's own three breaks and the CR LF added by saving leave two breaks in a row after
  // "end", which read back as a fourth, empty line.
  list.Add("object Memo1: TMemo\r\n  Left = 8\r\nend\r\n");
  list.SaveToFile(file_);
  list.LoadFromFile(file_);
  EXPECT_EQ(list.ToVector(), (Lines{"object Memo1: TMemo", "  Left = 8", "end", ""}));
}

TEST_F(StringListFile, LoadingAMissingFileFailsAndKeepsTheList) {
  TStringList list;
  list.SetStrings({"kept"});
  expectFailure<platform::EFOpenError>([&] { list.LoadFromFile(file_); }, "EFOpenError",
                                       "Cannot open file " + file_);
  // The old lines may be dropped only once the file has been opened.
  EXPECT_EQ(list.ToVector(), (Lines{"kept"}));
}

}  // namespace

// The four property file routines on the test class: the texts and the files, byte for byte,
// the cut of nested blocks, every failure with what remains, and how files are split.
#include "funciones/funciones.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/method.h"
#include "tests/platform/expect_failure.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/test_thing.h"

namespace funciones {
namespace {

using testing_support::expectFailure;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::ThingMode;
using testing_support::TThing;
using testing_support::TThingChild;
using testing_support::writeBytes;

// The own lines of the thing of fillEveryValue, as ComponenteATexto gives them.
const std::string kEveryValueOwnLines =
    "object Thing1: TThing\r\n"
    "  Tag = -3\r\n"
    "  Count = 12\r\n"
    "  Shade = shRed\r\n"
    "  Big = -5000000000\r\n"
    "  Mode = mdSlow\r\n"
    "  Active = True\r\n"
    "  Ready = True\r\n"
    "  Styles = []\r\n"
    "  Flags = [flOne, flTwo]\r\n"
    "  Caption = 'Object list'\r\n"
    "  ParentCaption = False\r\n"
    "  Hint = 'it'#39's grabaci'#243'n '#8364\r\n"
    "  Part.Size = 2\r\n"
    "  Part.Label = 'an OBJECT'\r\n"
    "  Part.Detail.Level = 3\r\n"
    "  Part.Notes = (\r\n"
    "    'x')\r\n"
    "  Buddy = Child2\r\n"
    "  OnPing = ThingPong\r\n"
    "  Items = (\r\n"
    "    'one'\r\n"
    "    \r\n"
    "      'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +\r\n"
    "      'aaaaaa')\r\n";

// The thing of fillEveryValue, as ComponenteATexto gives it.
const std::string kEveryValueText = kEveryValueOwnLines +
                                    "  object Child1: TThingChild\r\n"
                                    "    Size = 0\r\n"
                                    "    object Child2: TThingChild\r\n"
                                    "      Size = 7\r\n"
                                    "      Buddy = Owner\r\n"
                                    "      OnPing = ThingPing\r\n"
                                    "    end\r\n"
                                    "  end\r\n"
                                    "end\r\n";

// The same thing saved with the nested blocks cut out; the caption and the label that hold
// the word object stay.
const std::string kEveryValueCut = kEveryValueOwnLines + "end\r\n\r\n";

// A thing with nothing but a name. Count, Ready and Flags are written even when they are 0, False
// and empty, while the other properties leave no line until they are set.
const std::string kBareText =
    "object Thing1: TThing\r\n"
    "  Count = 0\r\n"
    "  Ready = False\r\n"
    "  Flags = []\r\n"
    "end\r\n";

// Gives the thing the values that kEveryValueText spells out, so the two must be changed together.
// The name is not set here: the text expects Thing1, which SetUp gives.
void fillEveryValue(TThing& thing) {
  thing.SetTag(-3);
  thing.SetCount(12);
  // Set as a number but written by name: 1 comes out as shRed.
  thing.SetShade(1);
  // Beyond the range of 32 bits, which ends at -2147483648, so a value narrowed on the way would
  // not come back.
  thing.SetBig(-5'000'000'000);
  thing.SetMode(ThingMode::Slow);
  thing.SetActive(true);
  thing.SetReady(true);
  // An empty set still gets its line here, Styles = [], whereas a thing whose styles were never
  // touched has no such line.
  thing.SetStyles(0);
  thing.SetFlags(testing_support::flOne | testing_support::flTwo);
  thing.SetCaption("Object list");
  thing.SetParentCaption(false);
  // The string holds single bytes of the Windows-1252 code page, and the text gives their Unicode
  // numbers: 0xF3 stays 243, but 0x80, the euro sign, becomes 8364. The apostrophe is written as
  // #39 between two quoted parts.
  thing.SetHint("it's grabaci\xF3n \x80");
  thing.Part().SetSize(2);
  thing.Part().SetLabel("an OBJECT");
  thing.Part().Detail().SetLevel(3);
  thing.Part().notes = {"x"};
  // The thing owns both children, since InsertComponent takes them over, but the nesting of the
  // blocks follows the parent: Child2 is owned by the thing and still written inside Child1.
  auto& child1 = thing.InsertComponent(std::make_unique<TThingChild>());
  child1.SetName("Child1");
  child1.SetParentComponent(&thing);
  auto& child2 = thing.InsertComponent(std::make_unique<TThingChild>());
  child2.SetName("Child2");
  child2.SetParentComponent(&child1);
  child2.SetSize(7);
  // A reference back to the thing is written as Owner, not by its name, so it still fits when the
  // text is read into a thing named otherwise.
  child2.SetBuddy(&thing);
  child2.SetOnPing({&thing, &platform::methodThunk<TThing, &TThing::ThingPing>});
  // Has to wait until Child2 exists. In the text this line stands before the Child2 block, so a
  // reader meets the name before the component it refers to.
  thing.SetBuddy(&child2);
  thing.SetOnPing({&thing, &platform::methodThunk<TThing, &TThing::ThingPong>});
  // The 70 letters do not fit on one line of the text: they are split into 64 and 6, joined by a
  // plus sign, and the string then starts on a line of its own.
  thing.items = {"one", std::string(70, 'a')};
}

class FuncionesTest : public ::testing::Test {
 protected:
  // Runs before each test, so the registration has to bear being repeated within one process.
  void SetUp() override {
    testing_support::registerThingClasses();
    thing.SetName("Thing1");
  }

  TempFolder folder;
  TThing thing;
};

TEST_F(FuncionesTest, ComponenteATextoWritesEveryValueForm) {
  fillEveryValue(thing);
  EXPECT_EQ(ComponenteATexto(thing), kEveryValueText);
  // Without a name the header is just the class, with no colon.
  EXPECT_EQ(ComponenteATexto(TThing()),
            "object TThing\r\n  Count = 0\r\n  Ready = False\r\n"
            "  Flags = []\r\nend\r\n");
}

TEST_F(FuncionesTest, SavingWholeAddsOneLineBreakAfterTheText) {
  fillEveryValue(thing);
  // The last argument selects the form: true saves the whole text, false saves it with the nested
  // blocks cut out.
  GrabarComponente(thing, folder / "thing", true);
  // The text already ends in a line break, so the file ends in an empty line.
  EXPECT_EQ(readBytes(folder / "thing"), kEveryValueText + "\r\n");
}

TEST_F(FuncionesTest, SavingCutCutsTheNestedBlocksAndKeepsLinesHoldingTheWord) {
  fillEveryValue(thing);
  // The earlier content must be gone altogether; the comparison below covers every byte of the
  // file.
  writeBytes(folder / "thing.txt", "a previous file, replaced without a question");
  GrabarComponente(thing, folder / "thing.txt", false);
  EXPECT_EQ(readBytes(folder / "thing.txt"), kEveryValueCut);
}

TEST_F(FuncionesTest, SavingCutWithoutNestedBlocksSavesTheWholeText) {
  GrabarComponente(thing, folder / "cut", false);
  GrabarComponente(thing, folder / "whole", true);
  // With nothing to cut, both forms give the same bytes, including the extra line break at the
  // end.
  EXPECT_EQ(readBytes(folder / "cut"), kBareText + "\r\n");
  EXPECT_EQ(readBytes(folder / "whole"), kBareText + "\r\n");
}

TEST_F(FuncionesTest, EveryValueFormComesBackThroughAFile) {
  fillEveryValue(thing);
  GrabarComponente(thing, folder / "thing", true);

  // A second thing with another name and no children, so everything but its name has to come from
  // the file.
  TThing copy;
  copy.SetName("Copy");
  LeerComponente(copy, folder / "thing");
  std::string expected = kEveryValueText;
  // Only the name in the first line may differ, as the target keeps its own. The 13 characters of
  // the old beginning are replaced, and the class after them stays.
  expected.replace(0, std::string("object Thing1").size(), "object Copy");
  EXPECT_EQ(ComponenteATexto(copy), expected);
  // Compares pointers, because the text would read Child2 just the same if the copy referred to
  // the child of the original.
  EXPECT_EQ(copy.Buddy(), copy.FindComponent("Child2"));
}

TEST_F(FuncionesTest, TextoAComponenteChecksTheWholeTextBeforeApplyingAnything) {
  // The third line lacks its equals sign. The valid Count line before it must not take effect
  // either, so Count is still 0 afterwards, and the X of the header does not rename the thing.
  const std::string text = "object X: TThing\n  Count = 5\n  Tag 6\nend\n";
  expectFailure<platform::EParserError>([&] { TextoAComponente(thing, text); }, "EParserError",
                                        "''='' expected on line 3");
  EXPECT_EQ(thing.Count(), 0);
  EXPECT_EQ(thing.Name(), "Thing1");
}

TEST_F(FuncionesTest, TheFilesFirstLineGivesWayToTheTargetsHeader) {
  TThing other;
  other.SetName("Other");
  other.SetCount(9);
  GrabarComponente(other, folder / "other", true);
  // The header in the file names Other, yet only the count of 9 arrives and the thing stays
  // Thing1.
  LeerComponente(thing, folder / "other");
  EXPECT_EQ(thing.Name(), "Thing1");
  EXPECT_EQ(thing.Count(), 9);
}

// Failures of saving: the exception, and what the file holds afterwards.
TEST_F(FuncionesTest, SavingWhereNoFileCanBeCreatedFails) {
  for (bool flag : {true, false}) {
    // Two ways in which no file can be created: the folder of the name does not exist, or the name
    // is that of a folder. Neither attempt may leave anything behind, as the empty listing at the
    // end checks.
    const std::string name = folder / "missing/thing";
    expectFailure<platform::EFCreateError>([&] { GrabarComponente(thing, name, flag); },
                                           "EFCreateError", "Cannot create file " + name);
    expectFailure<platform::EFCreateError>([&] { GrabarComponente(thing, folder.path(), flag); },
                                           "EFCreateError", "Cannot create file " + folder.path());
  }
  EXPECT_TRUE(folder.entries().empty());
}

TEST_F(FuncionesTest, SavingWhereTheBytesDoNotFitFails) {
  for (bool flag : {true, false}) {
    // On Linux this device can be opened for writing, but each write fails as if the disk were
    // full. The failure is therefore one of writing, not of creating the file.
    expectFailure<platform::EWriteError>([&] { GrabarComponente(thing, "/dev/full", flag); },
                                         "EWriteError", "Stream write error");
  }
}

TEST_F(FuncionesTest, SavingAComponentThatCannotBeWrittenLeavesTheFileUntouched) {
  writeBytes(folder / "thing", "previous");
  // A mode value that has no text form, so the component fails while it is being turned into text.
  // The old content has to survive this, so the file must not be emptied before the text is
  // complete.
  thing.SetMode(static_cast<ThingMode>(5));
  for (bool flag : {true, false}) {
    expectFailure<platform::EWriteError>([&] { GrabarComponente(thing, folder / "thing", flag); },
                                         "EWriteError", "Invalid property value");
  }
  EXPECT_EQ(readBytes(folder / "thing"), "previous");
}

TEST_F(FuncionesTest, SavingOverAReadOnlyFileFailsAndKeepsIt) {
  // Whoever saves, the privileged user too.
  writeBytes(folder / "thing", "previous");
  // Permission bits do not stop a privileged user from opening a file for writing, so the refusal
  // expected here cannot rest on the system's open call alone.
  ASSERT_EQ(::chmod((folder / "thing").c_str(), 0444), 0);
  for (bool flag : {true, false}) {
    expectFailure<platform::EFCreateError>([&] { GrabarComponente(thing, folder / "thing", flag); },
                                           "EFCreateError",
                                           "Cannot create file " + folder / "thing");
  }
  EXPECT_EQ(readBytes(folder / "thing"), "previous");
}

// Windows has no write-only files.
#ifndef _WIN32
TEST_F(FuncionesTest, SavingCutReadsBackBesideTheFileAndReplacesItOnceWithTheCutText) {
  // A file that its user may write but not read: the steps of the cut never read the file
  // itself, so it ends up holding the cut text, never the whole one, and stays write-only.
  auto& child = thing.InsertComponent(std::make_unique<TThingChild>());
  // Gives the cut something to remove; without a nested block the cut and the whole text would be
  // the same and the test could not tell them apart.
  child.SetName("Child1");
  const std::string file = folder / "thing";
  writeBytes(file, "previous");
  ASSERT_EQ(::chmod(file.c_str(), 0222), 0);
  // The user that the child process changes to must be able to create a new file beside the
  // target, which needs write access to the folder.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  // Privileges are dropped in a child process only, so this one keeps its own for the checks and
  // for removing the folder. The returned code tells a completed save, 0, from a system where the
  // test cannot run.
  const int code = testing_support::runInChild([&] {
    if (!testing_support::dropPrivileges()) return testing_support::kCannotTest;
    GrabarComponente(thing, file, false);
    return 0;
  });
  if (code == testing_support::kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // The mode is read before the next step changes it: the file that took the place of the old one
  // must carry the old one's permissions.
  EXPECT_EQ(status.st_mode & 0777, 0222u);
  // Made readable only now, so that the check can read what the save wrote.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(
      readBytes(file),
      "object Thing1: TThing\r\n  Count = 0\r\n  Ready = False\r\n  Flags = []\r\nend\r\n\r\n");
  // No temporary file may remain beside the target.
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"thing"});
}

TEST_F(FuncionesTest, SavingCutInPlaceWritesOnlyTheCutTextIntoTheFile) {
  // Where no temporary can take the file's place (a second name of the file; a folder that
  // takes no new file from the user), the cut runs on the text in memory, and the file, which
  // its user may write but not read, receives the cut text alone.
  auto& child = thing.InsertComponent(std::make_unique<TThingChild>());
  child.SetName("Child1");
  const std::string cut =
      "object Thing1: TThing\r\n  Count = 0\r\n  Ready = False\r\n  Flags = []\r\nend\r\n\r\n";
  const std::string linked = folder / "linked";
  const std::string locked = folder / "locked";
  const std::string inLocked = locked + "/thing";
  std::filesystem::create_directory(locked);
  // Both files can be written but not read, so a save that tried to read its target back would
  // fail.
  for (const std::string& file : {linked, inLocked}) {
    writeBytes(file, "previous");
    ASSERT_EQ(::chmod(file.c_str(), 0222), 0);
  }
  // A hard link gives one file two names. Putting a new file under one name would leave the other
  // with the old content, so the save has to write into the existing file.
  ASSERT_EQ(::link(linked.c_str(), (folder / "other name").c_str()), 0);
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  // Only the owner may add files to this folder. Another user can still write to the file inside
  // it, because that file's own mode allows it.
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  const int code = testing_support::runInChild([&] {
    if (!testing_support::dropPrivileges()) return testing_support::kCannotTest;
    GrabarComponente(thing, linked, false);
    GrabarComponente(thing, inLocked, false);
    return 0;
  });
  if (code == testing_support::kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  // The second name is checked as well: it shows the cut text only if the link between the two
  // names survived the save.
  for (const std::string& file : {linked, folder / "other name", inLocked}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(readBytes(file), cut);
  }
  // The listings show that neither way of saving left a temporary file, in the open folder or in
  // the locked one.
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"linked", "locked", "other name"}));
  EXPECT_EQ(folder.entries("locked"), std::vector<std::string>{"thing"});
}

TEST_F(FuncionesTest, SavingWholeInPlaceWritesTheWholeTextIntoTheFile) {
  // The whole text goes out in pieces as it is written: in place, every piece lands, in order.
  auto& child = thing.InsertComponent(std::make_unique<TThingChild>());
  child.SetName("Child1");
  // Includes the block of Child1, so the expected text is longer than the cut one and ends with
  // the extra line break. A piece lost, doubled or out of order would show in the comparison.
  const std::string whole = ComponenteATexto(thing) + "\r\n";
  const std::string linked = folder / "linked";
  const std::string locked = folder / "locked";
  const std::string inLocked = locked + "/thing";
  std::filesystem::create_directory(locked);
  for (const std::string& file : {linked, inLocked}) {
    writeBytes(file, "previous");
    ASSERT_EQ(::chmod(file.c_str(), 0222), 0);
  }
  // As in the test for the cut, the second name rules out replacing the file, and the locked
  // folder below rules out a temporary beside it.
  ASSERT_EQ(::link(linked.c_str(), (folder / "other name").c_str()), 0);
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  const int code = testing_support::runInChild([&] {
    if (!testing_support::dropPrivileges()) return testing_support::kCannotTest;
    // The flag is true, so nothing is cut and the nested block has to reach both files.
    GrabarComponente(thing, linked, true);
    GrabarComponente(thing, inLocked, true);
    return 0;
  });
  if (code == testing_support::kCannotTest) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(code, 0);
  for (const std::string& file : {linked, folder / "other name", inLocked}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(readBytes(file), whole);
  }
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"linked", "locked", "other name"}));
}
#endif

// Failures of loading: the exception, and the component unchanged.
struct LoadFailureCase {
  const char* name;
  std::optional<std::string> content;  // no file at all when empty
  const char* className;
  const char* message;  // %s: the file name
};

class FuncionesLoadFailureTest : public FuncionesTest,
                                 public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(FuncionesLoadFailureTest, LeavesTheComponentUnchanged) {
  const std::string name = folder / "thing";
  // Tests whether there is content at all, not whether it is empty: the EmptyFile case still
  // creates a file of zero bytes, while NoSuchFile creates none.
  if (GetParam().content) writeBytes(name, *GetParam().content);
  std::string message = GetParam().message;
  // Only the messages about opening a file contain the mark; the others are compared as they
  // stand.
  if (const auto at = message.find("%s"); at != std::string::npos) message.replace(at, 2, name);
  // A value other than the default, so that a load which reset the thing, or applied the Count = 5
  // of a case before failing, would change the text compared below.
  thing.SetCount(3);
  const std::string before = ComponenteATexto(thing);
  // Caught by the base class because the expected class differs from case to case and is known
  // only by name, whereas expectFailure needs it as a type.
  try {
    LeerComponente(thing, name);
    ADD_FAILURE() << "nothing was raised";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.className(), GetParam().className);
    EXPECT_EQ(e.message(), message);
  }
  EXPECT_EQ(ComponenteATexto(thing), before);
  EXPECT_TRUE(thing.journal.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FuncionesLoadFailureTest,
    ::testing::Values(
        LoadFailureCase{"NoSuchFile", std::nullopt, "EFOpenError", "Cannot open file %s"},
        LoadFailureCase{"EmptyFile", "", "EStringListError", "List index out of bounds (1)"},
        LoadFailureCase{"FirstByteNul", std::string("\0object X: Y\r\nend\r\n", 19),
                        "EStringListError", "List index out of bounds (1)"},
        LoadFailureCase{"OneLine", "object X: TThing", "EParserError",
                        "Identifier expected on line 2"},
        LoadFailureCase{"OneLineBreak", "\r\n", "EParserError", "Identifier expected on line 2"},
        LoadFailureCase{"TextBreakingTheFormat", "x\r\n  Count = 5\r\n  Tag = )\r\nend\r\n",
                        "EParserError", "Invalid property value on line 3"},
        LoadFailureCase{"NulCuttingTheText", std::string("x\nCount = 5\0\nend\n", 17),
                        "EParserError", "Identifier expected on line 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuncionesTest, AFileWhoseLinesCannotBeAppliedKeepsWhatCameBefore) {
  // This text is well formed, so it passes the check and fails only while it is applied, line by
  // line: Count is already 5 when Foo turns out to be unknown, and Tag after it is not reached and
  // stays 0. The message names Thing1, the target, not the Other of the file.
  writeBytes(folder / "thing",
             "object Other: TThing\r\n  Count = 5\r\n  Foo = 1\r\n  Tag = 2\r\nend\r\n");
  expectFailure<platform::EReadError>([&] { LeerComponente(thing, folder / "thing"); },
                                      "EReadError",
                                      "Error reading Thing1.Foo: Property Foo does not exist");
  EXPECT_EQ(thing.Count(), 5);
  EXPECT_EQ(thing.Tag(), 0);
}

// How the file's content is split into lines: each case reads Count and Tag, or fails.
struct SplitCase {
  const char* name;
  // A string and not a pointer, because one case holds a zero byte in the middle.
  std::string content;
  int count;
  int tag;
};

class FuncionesSplitTest : public FuncionesTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(FuncionesSplitTest, ReadsTheLinesAsTheBreaksSplitThem) {
  writeBytes(folder / "thing", GetParam().content);
  // The thing is new, with Count and Tag both 0, so a 0 in the table means that the line was not
  // applied.
  LeerComponente(thing, folder / "thing");
  EXPECT_EQ(thing.Count(), GetParam().count);
  EXPECT_EQ(thing.Tag(), GetParam().tag);
}

// A line feed followed by a carriage return makes an empty line between the others, which is
// skipped. In NulEndsTheContent the zero byte is the 30th of 39, so the Tag line behind it does
// not count. In FirstLineIsAPropertyLine the first line gives way to the target's header whatever
// it holds, so Count stays 0 and only Tag is read.
INSTANTIATE_TEST_SUITE_P(
    Splitting, FuncionesSplitTest,
    ::testing::Values(
        SplitCase{"CrLf", "object X: Y\r\nCount = 5\r\nTag = 6\r\nend\r\n", 5, 6},
        SplitCase{"Lf", "object X: Y\nCount = 5\nTag = 6\nend\n", 5, 6},
        SplitCase{"Cr", "object X: Y\rCount = 5\rTag = 6\rend\r", 5, 6},
        SplitCase{"LfCrIsTwoBreaks", "object X: Y\n\rCount = 5\n\rTag = 6\n\rend\n\r", 5, 6},
        SplitCase{"NoFinalBreak", "object X: Y\r\nCount = 5\r\nTag = 6\r\nend", 5, 6},
        SplitCase{"NulEndsTheContent",
                  std::string("object X: Y\r\nCount = 5\r\nend\r\n\0Tag = 6\r\n", 39), 5, 0},
        SplitCase{"FirstLineIsAPropertyLine", "Count = 5\r\nTag = 6\r\nend\r\n", 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace funciones

// The names of the temporaries and backups of a save, and telling them from others.
#include "platform/temporary_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using platform::TemporaryNames;
using Kind = TemporaryNames::Kind;

TEST(TemporaryNames, CarryTheFilesNameAFixedMarkAndRandomLetters) {
  TemporaryNames temporaries("memo.txt", Kind::Temporary);
  TemporaryNames backups("memo.txt", Kind::Backup);
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string temporary = temporaries.next();
    const std::string backup = backups.next();
    ASSERT_EQ(temporary.substr(0, 19), ".memo.txt.pru-save.") << temporary;
    ASSERT_EQ(temporary.size(), 25u) << temporary;
    ASSERT_EQ(backup.substr(0, 20), "memo.txt.pru-backup.") << backup;
    ASSERT_EQ(backup.size(), 26u) << backup;
    EXPECT_TRUE(temporaries.isOwn(temporary)) << temporary;
    EXPECT_FALSE(temporaries.isOwn(backup)) << backup;  // no save removes a backup
    EXPECT_TRUE(backups.isOwn(backup)) << backup;
    seen.insert(temporary);
  }
  EXPECT_GT(seen.size(), 1u);  // the letters vary
}

TEST(TemporaryNames, ALongNameIsCutAndHashedToFitTheFoldersLimit) {
  // Two names of 300 bytes that differ only at their end: their temporaries keep the same
  // first bytes and differ in the hash, and each save knows only its own.
  const std::string first = std::string(299, 'n') + "1";
  const std::string second = std::string(299, 'n') + "2";
  TemporaryNames ofFirst(first, Kind::Temporary, 255);
  TemporaryNames ofSecond(second, Kind::Temporary, 255);
  const std::string a = ofFirst.next();
  const std::string b = ofSecond.next();
  EXPECT_EQ(a.size(), 255u);
  EXPECT_EQ(b.size(), 255u);
  EXPECT_EQ(a.substr(0, 200), b.substr(0, 200));
  EXPECT_TRUE(ofFirst.isOwn(a));
  EXPECT_FALSE(ofFirst.isOwn(b));
  EXPECT_FALSE(ofSecond.isOwn(a));
  // A name that fits stays whole; one cut short never ends in part of a UTF-8 character.
  EXPECT_EQ(TemporaryNames(std::string(238, 'n'), Kind::Temporary, 255).next().size(), 255u);
  std::string letters;
  for (int i = 0; i < 150; ++i) letters += "\xC3\xA9";  // 300 bytes of "é"
  const std::string cut = TemporaryNames(letters, Kind::Backup, 255).next();
  EXPECT_EQ(cut.size(), 255u);
  EXPECT_EQ(cut.find('~') % 2, 0u) << cut;
  EXPECT_EQ(cut.substr(0, 2), "\xC3\xA9");
}

TEST(TemporaryNames, TellTheirOwnFromNamesThatMerelyLookAlike) {
  const TemporaryNames names("out", Kind::Temporary);
  const struct {
    const char* entry;
    bool own;
  } cases[] = {
      {".out.pru-save.Ab3xYz", true},
      {".out.pru-save.zzzzzz", true},
      {".other.pru-save.Ab3xYz", false},    // another file's
      {".out.txt.pru-save.Ab3xYz", false},  // a file named out.txt
      {"out.pru-save.Ab3xYz", false},       // not hidden
      {".out.pru-save.Ab3xY", false},       // five letters
      {".out.pru-save.Ab3xYzW", false},     // seven
      {".out.pru-save.Ab3-Yz", false},      // not a letter or digit
      {".out.pru-save.Ab3xYz.bak", false},
      {".out.123.Ab3xYz", false},  // the old form, with a process id: left alone
      {".out.2024.backup", false},
      {"out.pru-backup.Ab3xYz", false},  // a backup
      {".out.pru-save.", false},
  };
  for (const auto& c : cases) EXPECT_EQ(names.isOwn(c.entry), c.own) << c.entry;
}

}  // namespace

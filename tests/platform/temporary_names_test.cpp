// The names of temporary files beside a file being replaced, and telling them from others.
#include "platform/temporary_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace {

using platform::TemporaryNames;

TEST(TemporaryNames, CarryTheTargetsNameAndTheProcessId) {
  TemporaryNames names("dir/", "memo.txt", 4321);
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string name = names.next();
    ASSERT_EQ(name.substr(0, 19), "dir/.memo.txt.4321.") << name;
    ASSERT_EQ(name.size(), 25u) << name;
    EXPECT_EQ(names.processOf(name.substr(4)), std::optional<std::uint32_t>(4321)) << name;
    seen.insert(name);
  }
  EXPECT_GT(seen.size(), 1u);  // the letters vary
}

TEST(TemporaryNames, KeepOnlyTheFirstPartOfALongName) {
  const std::string longName(300, 'n');
  TemporaryNames names("", longName, 7);
  const std::string name = names.next();
  EXPECT_EQ(name, "." + std::string(200, 'n') + ".7." + name.substr(name.size() - 6));
}

TEST(TemporaryNames, TellTheirOwnFromNamesThatMerelyLookAlike) {
  const TemporaryNames names("", "out", 1);
  const struct {
    const char* entry;
    std::optional<std::uint32_t> process;
  } cases[] = {
      {".out.123.Ab3xYz", 123},
      {".out.4294967295.Ab3xYz", 4294967295u},
      {".out.1.zzzzzz", 1},
      {".other.123.Ab3xYz", std::nullopt},    // another file's
      {".out.txt.123.Ab3xYz", std::nullopt},  // a file named out.txt
      {"out.123.Ab3xYz", std::nullopt},       // not hidden
      {".out.123.Ab3xY", std::nullopt},       // five letters
      {".out.123.Ab3xYzW", std::nullopt},     // seven
      {".out.123.Ab3-Yz", std::nullopt},      // not a letter or digit
      {".out.123.Ab3xYz.bak", std::nullopt},
      {".out.0123.Ab3xYz", std::nullopt},  // a leading zero
      {".out.0.Ab3xYz", std::nullopt},
      {".out..Ab3xYz", std::nullopt},
      {".out.+12.Ab3xYz", std::nullopt},
      {".out.4294967296.Ab3xYz", std::nullopt},  // past any process id
      {".out.12a.Ab3xYz", std::nullopt},
      {".out.Ab3xYz", std::nullopt},  // the form without a process id
      {".out.123", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(names.processOf(c.entry), c.process) << c.entry;
}

}  // namespace

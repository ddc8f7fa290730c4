// Reading a whole content through a read call: one read for a file whose size is told, and the
// whole of one whose size is not told, or told wrong.
#include "platform/bounded_read.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct Case {
  const char* what;
  std::size_t bytes;                    // what the file holds when it is read
  std::optional<std::size_t> sizeTold;  // what its status said before
  std::size_t most;                     // the most bytes one read gives
  std::size_t reads;                    // how many reads it takes
};

TEST(BoundedRead, ReadsTheWholeContentWithNoReadToSpare) {
  const Case cases[] = {
      {"size told, read at once", 1961, 1961, 1 << 20, 1},
      {"size told, past the first buffer", 10000, 10000, 1 << 20, 1},
      {"nothing told", 1961, std::nullopt, 1 << 20, 2},
      {"grown since its size was told", 3000, 1961, 1 << 20, 2},
      {"shrunk since", 1000, 1961, 1 << 20, 2},
      {"size told, given in pieces", 1961, 1961, 500, 4},
      {"size told, a piece ending on it", 2000, 2000, 1000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file(c.bytes, '\0');
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>('a' + i % 26);
    std::size_t at = 0;
    std::size_t reads = 0;
    const std::string content = platform::readWholeContent(
        [&](char* buffer, std::size_t room) {
          ++reads;
          const std::size_t count = std::min({room, c.most, file.size() - at});
          std::memcpy(buffer, file.data() + at, count);
          at += count;
          return count;
        },
        c.sizeTold, "file");
    EXPECT_EQ(content, file);
    EXPECT_EQ(reads, c.reads);
  }
}

}  // namespace

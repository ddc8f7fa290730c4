// The parts of a path as proptext diff prints it: names joined by points, "@N" for the N-th
// member of a name, "[N]" for the N-th item of a list or a collection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace pru::proptext {

// Whether a name of n bytes at the front of rest ends there: the path ends, or goes on with
// one of `after` (".@[" for a block, "@[" for a property line's value).
inline bool endsName(std::string_view rest, std::size_t n, std::string_view after) {
  return n == rest.size() || after.find(rest[n]) != std::string_view::npos;
}

// "@N" at the front of rest, taken off: N, or 1 without one; 0 for a malformed one.
inline std::uint32_t takeOccurrence(std::string_view& rest) {
  if (rest.empty() || rest.front() != '@') return 1;
  std::size_t i = 1;
  std::uint32_t n = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && n < 100000000; ++i)
    n = n * 10 + static_cast<std::uint32_t>(rest[i] - '0');
  if (i == 1) return 0;
  rest.remove_prefix(i);
  return n;
}

// "[N]" at the front of rest, taken off; false when there is none.
inline bool takeIndex(std::string_view& rest, std::size_t& index) {
  if (rest.empty() || rest.front() != '[') return false;
  std::size_t i = 1;
  index = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && index < 1000000000000; ++i)
    index = index * 10 + static_cast<std::size_t>(rest[i] - '0');
  if (i == 1 || i == rest.size() || rest[i] != ']') return false;
  rest.remove_prefix(i + 1);
  return true;
}

// A point at the front of rest, taken off.
inline bool takePoint(std::string_view& rest) {
  if (rest.empty() || rest.front() != '.') return false;
  rest.remove_prefix(1);
  return true;
}

// The names met so far among a block's members that a path's front matches, each with how
// often it was met: which occurrence a member is, counted only for the few that can match.
template <typename Key>
class Occurrences {
 public:
  std::uint32_t count(const Key& key) {
    for (auto& [k, n] : seen_) {
      if (k == key) return ++n;
    }
    seen_.emplace_back(key, 1);
    return 1;
  }

 private:
  std::vector<std::pair<Key, std::uint32_t>> seen_;
};

}  // namespace pru::proptext

// Generated property trees and random edits of them, for the properties of diff and merge.
#pragma once

#include <cstdint>
#include <string>

#include <pru/proptext/nested_tree.h>

namespace changes_testing {

// splitmix64: the same numbers on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

// A window-like block: property lines of every kind of value (numbers, identifiers, texts,
// sets, lists of texts as memo lines, collections), and nested blocks up to three levels deep.
// Names are unique within each block.
pru::proptext::ObjectBlock randomTree(Random& random);

// Applies `count` random edits somewhere in block or below it: values changed, lines and
// blocks added, removed and moved, list items inserted, removed and changed, collection
// items changed. New names begin with prefix, so that two editors add different names.
void editTree(pru::proptext::ObjectBlock& block, Random& random, int count,
              const std::string& prefix);

}  // namespace changes_testing

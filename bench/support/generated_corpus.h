// The benchmarks' main corpus: one generated root block of panels with controls of every kind.
#pragma once

#include <cstddef>
#include <string>

#include <pru/proptext/nested_tree.h>

namespace bench_support {

struct GeneratedCorpus {
  pru::proptext::ObjectBlock tree;  // one `object Root: TRoot`, in the nested form
  std::string text;                 // the tree as the writer writes it
};

// Adds panels (each with 3 to 10 controls, some nested a level deeper) to the root until its
// text holds at least minTextBytes. The same seed gives the same corpus on every machine.
GeneratedCorpus generateCorpus(std::size_t minTextBytes);

// The number of object blocks in a tree, the block itself included.
std::size_t countBlocks(const pru::proptext::ObjectBlock& block);

}  // namespace bench_support

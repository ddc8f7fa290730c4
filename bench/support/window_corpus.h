// The benchmarks' second corpus: many small files shaped like real window files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <pru/proptext/nested_tree.h>

namespace bench_support {

// Each file is one form (`object FormN: TFormN`) with its own lines and 8 to 48 controls of a
// few kinds: labels, edits, buttons, check boxes, combo and list boxes with `Items.Strings`,
// radio groups, memos with short `Lines.Strings`, panels and group boxes holding a few of
// these, and sometimes a main menu with nested items. Short property lines, few long texts,
// no binary data: some 2 to 12 KB of text a file.
struct WindowCorpus {
  std::vector<pru::proptext::ObjectBlock> trees;  // one per file, in the nested form
  std::vector<std::string> texts;                 // each tree as the writer writes it
  std::size_t totalBytes = 0;                     // the sum of the texts' sizes
};

// Files until their texts hold at least minTotalBytes together; the same on every machine.
WindowCorpus generateWindowFiles(std::size_t minTotalBytes);

}  // namespace bench_support

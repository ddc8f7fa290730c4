// A third corpus: one memo's lines, as the component writer builds them and as text.
#pragma once

#include <cstddef>
#include <string>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>

namespace bench_support {

// One `object Memo1: TMemo` whose Lines.Strings holds lines of 0 to 12 words (some with
// characters above 127, a tenth ending in a tab), until its text holds minTextBytes.
struct MemoCorpus {
  pru::proptext::PropertyTree tree;  // as the component writer builds it: lines in the code page
  pru::proptext::ObjectBlock block;  // the same in the nested form
  std::string text;                  // the tree as the writer writes it
  std::size_t lineBytes = 0;         // the lines' characters, all together
};

MemoCorpus generateMemo(std::size_t minTextBytes);

}  // namespace bench_support

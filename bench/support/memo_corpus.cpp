// A memo's lines for the benchmarks, drawn from the corpus words, held in the code page.
#include "bench/support/memo_corpus.h"

#include <cstdint>
#include <vector>

#include <pru/proptext/code_page.h>
#include <pru/proptext/tree_builder.h>
#include <pru/proptext/writer.h>
#include "bench/support/corpus_values.h"

namespace bench_support {
namespace {

constexpr std::uint64_t kSeed = 0x5052550000000003;  // fixed, so every run writes the same text
// About what a line and its place in the text take, for a first guess at the count.
constexpr std::size_t kBytesPerLine = 50;

}  // namespace

MemoCorpus generateMemo(std::size_t minTextBytes) {
  CorpusValues values(kSeed);
  std::vector<std::string> lines;
  MemoCorpus corpus;
  for (std::size_t want = minTextBytes / kBytesPerLine + 1;; want += want / 8 + 1) {
    while (lines.size() < want) {
      std::u16string line = values.sentence(0, 12);
      if (values.prng().percent(10)) line += u'\t';
      lines.push_back(pru::proptext::unicodeToAnsi(line));
    }
    pru::proptext::TreeBuilder builder;
    builder.beginBlock(pru::proptext::BlockKind::Object, "Memo1", "TMemo");
    builder.line("Left", 8);
    builder.line("Top", 8);
    builder.line("Width", 137);
    builder.line("Height", 177);
    builder.codePageTextList("Lines.Strings", lines);
    builder.line("TabOrder", 3);
    builder.endBlock();
    corpus.tree = builder.finish();
    corpus.text = pru::proptext::writePropertyText(corpus.tree);
    if (corpus.text.size() >= minTextBytes) break;
  }
  corpus.block = pru::proptext::toBlock(corpus.tree);
  for (const std::string& line : lines) corpus.lineBytes += line.size();
  return corpus;
}

}  // namespace bench_support

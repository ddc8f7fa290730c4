// The property lines and values that the generated corpora are built of.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pru/proptext/nested_tree.h>
#include "bench/support/corpus_prng.h"
#include "bench/support/corpus_words.h"

namespace bench_support {

// Adds lines and draws values from one pseudo-random sequence.
class CorpusValues {
 public:
  explicit CorpusValues(std::uint64_t seed) : prng_(seed) {}

  static void add(std::vector<pru::proptext::PropertyLine>& lines, std::string_view path,
                  pru::proptext::Value value) {
    lines.push_back(pru::proptext::PropertyLine{std::string(path), std::move(value)});
  }
  static void add(std::vector<pru::proptext::PropertyLine>& lines, std::string_view path,
                  int value) {
    add(lines, path, pru::proptext::Value(pru::proptext::Integer{value}));
  }
  static pru::proptext::Value ident(std::string_view name) {
    return pru::proptext::Identifier{std::string(name)};
  }
  static pru::proptext::Value text(std::u16string_view chars) {
    return pru::proptext::Text{std::u16string(chars)};
  }
  static pru::proptext::Value text(std::string_view ascii) {
    return pru::proptext::Text{std::u16string(ascii.begin(), ascii.end())};
  }

  Prng& prng() { return prng_; }

  // minWords to maxWords words from kWords, separated by blanks.
  std::u16string sentence(int minWords, int maxWords) {
    std::u16string out;
    const int words = prng_.between(minWords, maxWords);
    for (int i = 0; i < words; ++i) {
      if (i > 0) out += u' ';
      out += prng_.pick(kWords);
    }
    return out;
  }

  // Each name of from with the given chance, in order.
  pru::proptext::Value members(const std::array<std::string_view, 4>& from, int chance) {
    pru::proptext::Set set;
    for (const auto name : from) {
      if (prng_.percent(chance)) set.members.emplace_back(name);
    }
    return set;
  }

  void addBounds(std::vector<pru::proptext::PropertyLine>& p) {
    add(p, "Left", prng_.between(0, 800));
    add(p, "Top", prng_.between(0, 600));
    add(p, "Width", prng_.between(16, 400));
    add(p, "Height", prng_.between(13, 300));
  }

  void addFont(std::vector<pru::proptext::PropertyLine>& p) {
    add(p, "Font.Charset", ident("DEFAULT_CHARSET"));
    add(p, "Font.Color", ident(prng_.pick(kColors)));
    add(p, "Font.Height", -prng_.between(9, 16));
    add(p, "Font.Name", text(prng_.pick(kFontNames)));
    add(p, "Font.Style", members(kFontStyles, 30));
  }

  // A list of count texts of minWords to maxWords words each.
  pru::proptext::Value textList(int count, int minWords, int maxWords) {
    pru::proptext::List list;
    for (int i = 0; i < count; ++i)
      list.items.emplace_back(pru::proptext::Text{sentence(minWords, maxWords)});
    return list;
  }

 private:
  Prng prng_;
};

}  // namespace bench_support

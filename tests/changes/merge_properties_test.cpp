// Properties of diff and merge over generated trees and random edits: a merge with one side
// unchanged is the other side; disjoint edits both land; a clean merge reads back and keeps
// every change that only one side made; diff finds nothing exactly where the texts are alike.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/tree_diff.h>
#include <pru/proptext/tree_merge.h>
#include <pru/proptext/value_form.h>
#include <pru/proptext/writer.h>
#include "tests/support/random_trees.h"

namespace {

using changes_testing::Random;
using pru::proptext::ObjectBlock;

constexpr int kSeeds = 300;

std::string written(const ObjectBlock& block) {
  return pru::proptext::writePropertyText(block);
}

std::string merged(const ObjectBlock& base, const ObjectBlock& ours, const ObjectBlock& theirs,
                   std::size_t* conflicts = nullptr) {
  const pru::proptext::MergeResult result = pru::proptext::mergeTrees(
      pru::proptext::toTree(base), pru::proptext::toTree(ours), pru::proptext::toTree(theirs));
  if (conflicts != nullptr) *conflicts = result.conflicts.size();
  return std::string(result.text.view());
}

// Every header and property line of a tree, by its place: the path of blocks (by name and
// class), the line's path and which of that path it is; values in their written form.
using Flat = std::map<std::string, std::string>;

void flatten(pru::proptext::BlockRef block, const std::string& path, Flat& out) {
  out[path + "#header"] = pru::proptext::headerForm(block);
  std::map<std::string, int> seen;
  for (pru::proptext::LineRef line : block.properties()) {
    const std::string key(line.path());
    out[path + "/" + key + "@" + std::to_string(++seen[key])] =
        pru::proptext::valueForm(line.value());
  }
  std::map<std::string, int> seenBlocks;
  for (pru::proptext::BlockRef child : block.children()) {
    const std::string key = std::string(child.name()) + ":" + std::string(child.className());
    flatten(child, path + "." + key + "@" + std::to_string(++seenBlocks[key]), out);
  }
}

Flat flat(const std::string& text) {
  Flat out;
  const pru::proptext::PropertyTree tree = pru::proptext::readPropertyText(std::string(text));
  flatten(tree.root(), "", out);
  return out;
}

const std::string* find(const Flat& f, const std::string& key) {
  const auto it = f.find(key);
  return it == f.end() ? nullptr : &it->second;
}

bool isSequence(const std::string* value) {
  return value != nullptr && !value->empty() && (value->front() == '(' || value->front() == '<');
}

TEST(MergeProperties, OneSideUnchangedGivesTheOther) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    Random random(seed);
    const ObjectBlock base = randomTree(random);
    ObjectBlock x = base;
    editTree(x, random, 1 + random.below(6), "X");
    const std::string expected = written(x);
    std::size_t conflicts = 0;
    EXPECT_EQ(merged(base, x, base, &conflicts), expected) << "seed " << seed;
    EXPECT_EQ(conflicts, 0U) << "seed " << seed;
    EXPECT_EQ(merged(base, base, x, &conflicts), expected) << "seed " << seed;
    EXPECT_EQ(conflicts, 0U) << "seed " << seed;
    EXPECT_EQ(merged(base, x, x, &conflicts), expected) << "seed " << seed;
    EXPECT_EQ(conflicts, 0U) << "seed " << seed;
  }
}

TEST(MergeProperties, DisjointEditsBothLand) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    Random random(seed);
    ObjectBlock base = randomTree(random);
    if (base.children.size() < 2) continue;
    // Ours edits the even nested blocks, theirs the odd ones, each inside them only.
    ObjectBlock ours = base;
    ObjectBlock theirs = base;
    ObjectBlock both = base;
    for (std::size_t i = 0; i < base.children.size(); ++i) {
      ObjectBlock& edited = i % 2 == 0 ? ours.children[i] : theirs.children[i];
      editTree(edited, random, 1 + random.below(4), i % 2 == 0 ? "O" : "T");
      both.children[i] = edited;
    }
    std::size_t conflicts = 0;
    EXPECT_EQ(merged(base, ours, theirs, &conflicts), written(both)) << "seed " << seed;
    EXPECT_EQ(conflicts, 0U) << "seed " << seed;
  }
}

// Where only one side changed a line or a header (or removed it, or added it), a clean merge has
// that side's version; where both changed it differently, the merge is not clean, unless both
// are lists or collections, which merge item by item.
TEST(MergeProperties, ACleanMergeReadsBackAndKeepsEveryChange) {
  int clean = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    Random random(seed);
    const ObjectBlock base = randomTree(random);
    ObjectBlock ours = base;
    ObjectBlock theirs = base;
    editTree(ours, random, 1 + random.below(3), "O");
    editTree(theirs, random, 1 + random.below(3), "T");
    std::size_t conflicts = 0;
    const std::string result = merged(base, ours, theirs, &conflicts);
    if (conflicts > 0) {
      EXPECT_NE(result.find("\r\n<<<<<<< ours\r\n"), std::string::npos) << "seed " << seed;
      continue;
    }
    ++clean;
    ASSERT_NO_THROW(pru::proptext::checkPropertyText(result)) << "seed " << seed << "\n" << result;
    const Flat b = flat(written(base)), o = flat(written(ours)), t = flat(written(theirs));
    const Flat r = flat(result);
    Flat keys = b;
    keys.insert(o.begin(), o.end());
    keys.insert(t.begin(), t.end());
    for (const auto& [key, ignored] : keys) {
      const std::string* vb = find(b, key);
      const std::string* vo = find(o, key);
      const std::string* vt = find(t, key);
      const std::string* vr = find(r, key);
      auto same = [](const std::string* x, const std::string* y) {
        return x == nullptr ? y == nullptr : y != nullptr && *x == *y;
      };
      const bool oursChanged = !same(vb, vo);
      const bool theirsChanged = !same(vb, vt);
      if (oursChanged && theirsChanged && !same(vo, vt)) {
        EXPECT_TRUE(isSequence(vo) && isSequence(vt) && isSequence(vb))
            << "seed " << seed << ": " << key << " changed on both sides, merged cleanly";
      } else if (oursChanged) {
        EXPECT_TRUE(same(vr, vo)) << "seed " << seed << ": ours' change of " << key << " lost";
      } else if (theirsChanged) {
        EXPECT_TRUE(same(vr, vt)) << "seed " << seed << ": theirs' change of " << key << " lost";
      } else {
        EXPECT_TRUE(same(vr, vb)) << "seed " << seed << ": " << key << " changed by the merge";
      }
    }
  }
  EXPECT_GT(clean, kSeeds / 4);  // enough clean merges to say something
}

TEST(DiffProperties, NothingExactlyWhereTheWrittenTextsAreAlike) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    Random random(seed);
    const ObjectBlock a = randomTree(random);
    ObjectBlock b = a;
    editTree(b, random, random.below(3), "B");
    const auto ta = pru::proptext::toTree(a);
    const auto tb = pru::proptext::toTree(b);
    EXPECT_TRUE(pru::proptext::diffTrees(ta, ta).empty()) << "seed " << seed;
    EXPECT_EQ(pru::proptext::diffTrees(ta, tb).empty(), written(a) == written(b))
        << "seed " << seed;
  }
}

}  // namespace

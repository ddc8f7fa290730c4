// Fuzz target: diff and merge of any three texts that read, and what must hold of them.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/tree_diff.h>
#include <pru/proptext/tree_merge.h>
#include <pru/proptext/value_form.h>
#include <pru/proptext/writer.h>

namespace {

using pru::proptext::PropertyTree;

[[noreturn]] void fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// The input is up to three texts, base, ours and theirs, apart at NUL bytes; a missing ours or
// theirs is the base again.
std::vector<std::string_view> texts(std::string_view data) {
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    const std::size_t nul = data.find('\0');
    if (nul == std::string_view::npos) break;
    parts.push_back(data.substr(0, nul));
    data.remove_prefix(nul + 1);
  }
  parts.push_back(data);
  while (parts.size() < 3) parts.push_back(parts[0]);
  return parts;
}

struct Merged {
  std::string text;
  std::size_t conflicts;
};

Merged merge(const PropertyTree& b, const PropertyTree& o, const PropertyTree& t) {
  try {
    pru::proptext::MergeResult result = pru::proptext::mergeTrees(b, o, t);
    return {std::string(result.text.view()), result.conflicts.size()};
  } catch (const std::exception& e) {
    fault("merging fails", e.what());
  }
}

// Every header and line of a tree by its place, values in their written form; and, for the
// places that may repeat, every value and every nested block's whole content counted by its
// path in its block (without the "@" that numbers repeated ones).
struct Flat {
  std::map<std::string, std::string> places;
  std::map<std::string, std::map<std::string, int>> counts;
};

void flatten(pru::proptext::BlockRef block, const std::string& path, Flat& out) {
  out.places[path + "#header"] = pru::proptext::headerForm(block);
  std::map<std::string_view, int> seen;
  for (pru::proptext::LineRef line : block.properties()) {
    const std::string value = pru::proptext::valueForm(line.value());
    out.places[path + "/" + std::string(line.path()) + "@" + std::to_string(++seen[line.path()])] =
        value;
    ++out.counts[path + "/" + std::string(line.path())][value];
  }
  std::map<std::string, int> seenBlocks;
  for (pru::proptext::BlockRef child : block.children()) {
    const std::string key = std::string(child.name()) + ":" + std::string(child.className());
    const std::string childPath = path + "." + key;
    flatten(child, childPath + "@" + std::to_string(++seenBlocks[key]), out);
    Flat whole;
    flatten(child, "", whole);
    std::string content;
    for (const auto& [k, v] : whole.places) content.append(k).append("=").append(v).append("\n");
    ++out.counts[childPath][content];
  }
}

Flat flat(const PropertyTree& tree) {
  Flat out;
  flatten(tree.root(), "", out);
  return out;
}

bool isSequence(const std::string* v) {
  return v != nullptr && !v->empty() && (v->front() == '(' || v->front() == '<');
}

// The places (up to their "@") that stand more than once in a block of some tree: a removal
// there numbers the others anew, so their keys do not follow one line from tree to tree.
std::set<std::string> repeated(const std::vector<const Flat*>& flats) {
  std::set<std::string> out;
  for (const Flat* f : flats) {
    for (const auto& entry : f->places) {
      const std::string& k = entry.first;
      for (std::size_t at = k.find('@'); at != std::string::npos; at = k.find('@', at + 1)) {
        if (k.compare(at, 2, "@1") != 0 ||
            (at + 2 < k.size() && std::isdigit(static_cast<unsigned char>(k[at + 2])))) {
          out.insert(k.substr(0, at));
        }
      }
    }
  }
  return out;
}

bool inRepeated(const std::string& k, const std::set<std::string>& places) {
  for (std::size_t at = k.find('@'); at != std::string::npos; at = k.find('@', at + 1)) {
    if (places.count(k.substr(0, at)) > 0) return true;
  }
  return false;
}

// What only one side changed, a clean merge has as that side has it; what both changed
// differently makes a conflict, but for lists and collections, which merge item by item.
// Where a path stands more than once in a block, the lines and blocks there are counted by
// what they hold: where one side left them all as they were, the result has the other's.
void checkNothingDropped(const PropertyTree& b, const PropertyTree& o, const PropertyTree& t,
                         const PropertyTree& r) {
  const Flat fb = flat(b), fo = flat(o), ft = flat(t), fr = flat(r);
  auto get = [](const Flat& f, const std::string& k) {
    const auto it = f.places.find(k);
    return it == f.places.end() ? nullptr : &it->second;
  };
  auto same = [](const std::string* x, const std::string* y) {
    return x == nullptr ? y == nullptr : y != nullptr && *x == *y;
  };
  std::map<std::string, std::string> keys = fb.places;
  keys.insert(fo.places.begin(), fo.places.end());
  keys.insert(ft.places.begin(), ft.places.end());
  const std::set<std::string> places = repeated({&fb, &fo, &ft, &fr});
  for (const auto& entry : keys) {
    const std::string& k = entry.first;
    if (inRepeated(k, places)) continue;
    const std::string *vb = get(fb, k), *vo = get(fo, k), *vt = get(ft, k), *vr = get(fr, k);
    const bool oursChanged = !same(vb, vo);
    const bool theirsChanged = !same(vb, vt);
    if (oursChanged && theirsChanged && !same(vo, vt)) {
      if (!(isSequence(vb) && isSequence(vo) && isSequence(vt))) {
        fault("changed differently on both sides, merged cleanly", k);
      }
    } else if (oursChanged ? !same(vr, vo) : theirsChanged ? !same(vr, vt) : !same(vr, vb)) {
      fault("a change lost in a clean merge", k);
    }
  }
  auto counted = [](const Flat& f, const std::string& place) {
    const auto it = f.counts.find(place);
    return it == f.counts.end() ? std::map<std::string, int>{} : it->second;
  };
  for (const std::string& place : places) {
    // A repeated place inside a block that repeats itself has no one block to count in.
    if (inRepeated(place, places)) continue;
    const auto cb = counted(fb, place), co = counted(fo, place), ct = counted(ft, place);
    const auto cr = counted(fr, place);
    if (co == cb && cr != ct) fault("theirs' lines or blocks at a repeated path not merged", place);
    if (ct == cb && cr != co) fault("ours' lines or blocks at a repeated path not merged", place);
  }
}

// Text after the root block is found where reading stops: the tree of the text up to it is
// the tree of the whole, so the tools that refuse such text refuse all that reading drops.
void checkTextAfterRoot(std::string_view text, const PropertyTree& tree) {
  const auto after = pru::proptext::textAfterRoot(text);
  if (!after) return;
  const char c = text[after->offset];
  if (c == ' ' || c == '\t' || c == '\r' || c == '\n') fault("text after the root is a blank", "");
  PropertyTree upTo;
  try {
    upTo = pru::proptext::readPropertyText(std::string(text.substr(0, after->offset)));
  } catch (const pru::proptext::Exception& e) {
    fault("the text up to the text after the root does not read", e.message());
  }
  if (pru::proptext::writePropertyText(upTo) != pru::proptext::writePropertyText(tree)) {
    fault("the text after the root begins inside the root block", std::string(text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> parts =
      texts(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<PropertyTree> trees;
  try {
    for (std::string_view part : parts) trees.push_back(pru::proptext::readPropertyText(part));
  } catch (const pru::proptext::Exception&) {
    return 0;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) checkTextAfterRoot(parts[i], trees[i]);
  const PropertyTree& b = trees[0];
  const PropertyTree& o = trees[1];
  const PropertyTree& t = trees[2];
  const std::string wb = pru::proptext::writePropertyText(b);
  const std::string wo = pru::proptext::writePropertyText(o);

  if (!pru::proptext::diffTrees(b, b).empty()) fault("a text differs from itself", wb);
  if (pru::proptext::diffTrees(b, o).empty() != (wb == wo)) {
    fault("diff and the written texts disagree", wb + "\n----\n" + wo);
  }

  // One side unchanged, or both alike: the result is that side, written as the writer writes.
  for (const Merged& m : {merge(b, o, b), merge(b, b, o), merge(b, o, o)}) {
    if (m.conflicts != 0 || m.text != wo) fault("a one-sided merge is not that side", m.text);
  }

  const Merged m = merge(b, o, t);
  if (m.conflicts > 0) {
    const pru::proptext::MergeOptions markers;
    if (m.text.find(pru::proptext::conflictMarker('<', markers.markerSize, markers.oursLabel)) ==
        std::string::npos)
      fault("a conflict without markers", m.text);
    return 0;
  }
  PropertyTree r;
  try {
    r = pru::proptext::readPropertyText(std::string(m.text));
  } catch (const pru::proptext::Exception& e) {
    fault("a clean merge does not read back", e.message() + "\n" + m.text);
  }
  checkNothingDropped(b, o, t, r);
  return 0;
}

// The flat tree's storage and its texts, decoded on demand.
#include <pru/proptext/flat_tree.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <pru/proptext/code_page.h>
#include "reader/char_classes.h"
#include "tree/tree_access.h"

namespace pru::proptext {
namespace {

void checkOffset(std::size_t offset) {
  if (offset > PropertyTree::kMaxOffset) {
    throw std::length_error("property tree offset beyond 2^40");
  }
}

// One text token as it stands in the text: quoted parts and # codes. Returns its end.
const char* decodeToken(const char* p, const char* end, std::u16string& out,
                        const std::array<char16_t, 256>& ansi) {
  // A code part above 127 makes the whole token a Unicode text, in which a quoted byte is the
  // character of the same code; otherwise quoted bytes are read in the code page.
  bool unicode = false;
  const char* tokenEnd = p;
  while (tokenEnd < end && (*tokenEnd == '\'' || *tokenEnd == '#')) {
    if (*tokenEnd == '\'') {
      ++tokenEnd;
      for (;;) {  // the reader has checked that every quoted part is closed
        if (*tokenEnd == '\'') {
          if (tokenEnd + 1 < end && tokenEnd[1] == '\'') {
            tokenEnd += 2;
            continue;
          }
          ++tokenEnd;
          break;
        }
        ++tokenEnd;
      }
    } else {
      ++tokenEnd;
      std::uint32_t code = 0;
      while (tokenEnd < end && hasClass(*tokenEnd, kDigit)) {
        code =
            std::min<std::uint32_t>(code * 10 + static_cast<std::uint32_t>(*tokenEnd - '0'), 1000);
        ++tokenEnd;
      }
      unicode |= code > 127;
    }
  }
  while (p < tokenEnd) {
    if (*p == '\'') {
      ++p;
      for (;;) {
        // The bytes up to the next quote, widened at once.
        const char* run = p;
        while (*p != '\'') ++p;
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(p - run));
        char16_t* to = out.data() + at;
        for (; run < p; ++run, ++to) {
          const auto byte = static_cast<unsigned char>(*run);
          *to = unicode ? static_cast<char16_t>(byte) : ansi[byte];
        }
        if (p + 1 < tokenEnd && p[1] == '\'') {
          out.push_back(u'\'');
          p += 2;
          continue;
        }
        ++p;
        break;
      }
    } else {  // '#' and its digits; below 128 in a single-byte text, so the same either way
      ++p;
      std::uint32_t code = 0;
      while (p < tokenEnd && hasClass(*p, kDigit)) {
        code = (code * 10 + static_cast<std::uint32_t>(*p - '0')) & 0xFFFF;
        ++p;
      }
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return tokenEnd;
}

}  // namespace

PropertyTree& PropertyTree::operator=(PropertyTree&& other) noexcept {
  if (this == &other) return *this;
  // A view of other's own text must follow the text into this tree.
  const bool owned = other.source_.data() == other.ownedSource_.data();
  ownedSource_ = std::move(other.ownedSource_);
  source_ = owned ? std::string_view(ownedSource_) : other.source_;
  nodes_ = std::move(other.nodes_);
  names_ = std::move(other.names_);
  texts_ = std::move(other.texts_);
  bytes_ = std::move(other.bytes_);
  longSizes_ = std::move(other.longSizes_);
  other.clear();
  return *this;
}

void PropertyTree::clear() {
  ownedSource_.clear();
  source_ = {};
  nodes_.size_ = 0;  // the chunks stay
  names_.clear();
  texts_.clear();
  bytes_.clear();
  longSizes_.clear();
}

void TreeAccess::setLongName(std::size_t index, std::size_t offset, std::size_t size,
                             bool inArena) {
  checkOffset(offset);
  Node& n = node(index);
  n.nameOffset = static_cast<std::uint32_t>(offset);
  n.nameOffsetHigh = static_cast<std::uint8_t>(offset >> 32);
  if (inArena) n.flags |= PropertyTree::kNameInArena;
  if (size < PropertyTree::kLongSize8) {
    n.nameSize = static_cast<std::uint8_t>(size);
  } else {
    n.nameSize = PropertyTree::kLongSize8;
    tree_->longSizes_.push_back(PropertyTree::LongSize{2 * std::uint64_t{index}, size});
  }
}

void TreeAccess::setLongView(std::size_t index, std::size_t offset, std::size_t size) {
  checkOffset(offset);
  Node& n = node(index);
  if (size < PropertyTree::kLongSize24) {
    n.data = std::uint64_t{offset} << 24 | size;
  } else {
    n.data = std::uint64_t{offset} << 24 | PropertyTree::kLongSize24;
    tree_->longSizes_.push_back(PropertyTree::LongSize{2 * std::uint64_t{index} + 1, size});
  }
}

std::uint64_t PropertyTree::longSize(std::size_t index, unsigned which) const {
  const std::uint64_t key = 2 * std::uint64_t{index} + which;
  const auto it = std::lower_bound(longSizes_.begin(), longSizes_.end(), key,
                                   [](const LongSize& s, std::uint64_t k) { return s.key < k; });
  return it->size;
}

std::u16string ValueRef::text() const {
  std::u16string out;
  appendText(out);
  return out;
}

std::u16string_view ValueRef::textView(std::u16string& scratch) const {
  if (const std::optional<std::string_view> bytes = codePageText()) {
    scratch = ansiToUnicode(*bytes);
    return scratch;
  }
  if (tree_->nodes()[index_].flags & PropertyTree::kValueInArena) {
    return std::u16string_view(tree_->texts())
        .substr(tree_->viewOffset(index_), static_cast<std::size_t>(tree_->viewSize(index_)));
  }
  scratch.clear();
  appendText(scratch);
  return scratch;
}

void ValueRef::appendText(std::u16string& out) const {
  if (const std::optional<std::string_view> bytes = codePageText()) {
    out += ansiToUnicode(*bytes);
    return;
  }
  const std::uint64_t offset = tree_->viewOffset(index_);
  const auto size = static_cast<std::size_t>(tree_->viewSize(index_));
  if (tree_->nodes()[index_].flags & PropertyTree::kValueInArena) {
    out.append(std::u16string_view(tree_->texts()).substr(offset, size));
    return;
  }
  // Text tokens joined by plus signs, with blanks around them.
  const std::string_view raw = tree_->source().substr(offset, size);
  const std::array<char16_t, 256>& ansi = ansiToUnicodeTable();
  out.reserve(out.size() + raw.size());
  const char* p = raw.data();
  const char* end = p + raw.size();
  while (p < end) {
    while (p < end && (*p == '+' || hasClass(*p, kBlank))) ++p;
    p = decodeToken(p, end, out, ansi);
  }
}

}  // namespace pru::proptext

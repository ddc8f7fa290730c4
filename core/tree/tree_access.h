// Write access to a flat tree's nodes and arenas, for the library's own code that fills a
// tree (the readers, the builder); a tree's users see only its const side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <pru/proptext/flat_tree.h>

namespace pru::proptext {

// A handle on one tree, as cheap as a pointer to it: every call is inline but the rare
// ones for a name or view that does not fit its node. A reader that only checks holds one
// on no tree and calls nothing on it.
class TreeAccess {
 public:
  explicit TreeAccess(PropertyTree* tree) : tree_(tree) {}
  explicit TreeAccess(PropertyTree& tree) : tree_(&tree) {}

  // Empties the tree; its chunks and arenas stay allocated for the next one.
  void clear() { tree_->clear(); }
  void keepSource(std::string&& text) {  // the tree owns the text it is read from
    tree_->ownedSource_ = std::move(text);
    tree_->source_ = tree_->ownedSource_;
  }
  void viewSource(std::string_view text) {
    tree_->ownedSource_.clear();
    tree_->source_ = text;
  }

  std::string& names() { return tree_->names_; }
  std::u16string& texts() { return tree_->texts_; }
  std::string& bytes() { return tree_->bytes_; }

  // The nodes.
  std::size_t size() const { return tree_->nodes_.size_; }
  Node& node(std::size_t i) {
    NodeStore& s = tree_->nodes_;
    return s.chunks_[i >> NodeStore::kChunkBits][i & (NodeStore::kChunkSize - 1)];
  }
  Node& push() {
    NodeStore& s = tree_->nodes_;
    if (s.size_ == s.chunks_.size() * NodeStore::kChunkSize) addChunk();
    return node(s.size_++);
  }

  // For a writer of many nodes in a row, which keeps where the next one goes rather than
  // counting each: the free nodes from size() to the end of its chunk (a new chunk when the
  // last one is full). Write them in order; appended() counts those written. Nothing else may
  // push meanwhile.
  struct Room {
    Node* next;
    Node* end;
  };
  Room room() {
    NodeStore& s = tree_->nodes_;
    if (s.size_ == s.chunks_.size() * NodeStore::kChunkSize) addChunk();
    Node* chunk = s.chunks_[s.size_ >> NodeStore::kChunkBits].get();
    return {chunk + (s.size_ & (NodeStore::kChunkSize - 1)), chunk + NodeStore::kChunkSize};
  }
  // The index that node `at` of the last room has, or would have (the room's end included).
  std::size_t indexIn(const Node* at) const {
    const NodeStore& s = tree_->nodes_;
    const std::size_t chunk = s.size_ >> NodeStore::kChunkBits;
    return (chunk << NodeStore::kChunkBits) + static_cast<std::size_t>(at - s.chunks_[chunk].get());
  }
  // Counts the nodes of the last room up to next as written.
  void appended(const Node* next) { tree_->nodes_.size_ = indexIn(next); }

  // Names: where is which view; sizes that do not fit the node go to the long sizes.
  void setName(std::size_t index, std::size_t offset, std::size_t size, bool inArena) {
    if (offset <= PropertyTree::kMaxOffset && size < PropertyTree::kLongSize8) [[likely]] {
      setShortName(node(index), offset, size, inArena);
      return;
    }
    setLongName(index, offset, size, inArena);
  }
  void setView(std::size_t index, std::size_t offset, std::size_t size) {
    if (offset <= PropertyTree::kMaxOffset && size < PropertyTree::kLongSize24) [[likely]] {
      node(index).data = std::uint64_t{offset} << 24 | size;
      return;
    }
    setLongView(index, offset, size);
  }
  // The same for node n of the last room, whose index is found only for a size that does
  // not fit the node.
  void setName(Node& n, std::size_t offset, std::size_t size, bool inArena) {
    if (offset <= PropertyTree::kMaxOffset && size < PropertyTree::kLongSize8) [[likely]] {
      setShortName(n, offset, size, inArena);
      return;
    }
    setLongName(indexIn(&n), offset, size, inArena);
  }
  void setView(Node& n, std::size_t offset, std::size_t size) {
    if (offset <= PropertyTree::kMaxOffset && size < PropertyTree::kLongSize24) [[likely]] {
      n.data = std::uint64_t{offset} << 24 | size;
      return;
    }
    setLongView(indexIn(&n), offset, size);
  }

 private:
  static void setShortName(Node& n, std::size_t offset, std::size_t size, bool inArena) {
    n.nameOffset = static_cast<std::uint32_t>(offset);
    n.nameOffsetHigh = static_cast<std::uint8_t>(offset >> 32);
    n.nameSize = static_cast<std::uint8_t>(size);
    if (inArena) n.flags |= PropertyTree::kNameInArena;
  }
  void setLongName(std::size_t index, std::size_t offset, std::size_t size, bool inArena);
  void setLongView(std::size_t index, std::size_t offset, std::size_t size);
  void addChunk() {
    tree_->nodes_.chunks_.push_back(std::make_unique_for_overwrite<Node[]>(NodeStore::kChunkSize));
  }

  PropertyTree* tree_;
};

}  // namespace pru::proptext

// TCustomMemo: the memo's peer, its wrapping and its lines.
#include "platform/memo.h"

#include "platform/memo_text.h"

namespace platform {
namespace {

// The longest line the memo hands out.
constexpr std::size_t kMaxLineLength = 4096;

}  // namespace

TCustomMemo::TCustomMemo() : lines_(std::make_unique<TMemoStrings>(*this)) {
  initBounds(0, 0, 185, 89);
}

// With a peer the lines are the peer's own; otherwise they are the text's paragraphs, unwrapped
// whatever the word wrap setting, and kept until the text version moves on.
const MemoLines& TCustomMemo::laidOutLines() const {
  if (memoPeer_ != nullptr) return memoPeer_->lines();
  // The flag covers the first call, when no version has been recorded yet.
  if (!heldLinesValid_ || heldLinesVersion_ != heldTextVersion()) {
    const std::string text = Text();
    heldLines_.clear();
    forEachParagraph(text, [this](std::string_view paragraph) {
      // A paragraph of 5000 characters is held without its last 904.
      heldLines_.pushLine(paragraph.substr(0, kMaxLineLength));
    });
    heldLinesVersion_ = heldTextVersion();
    heldLinesValid_ = true;
  }
  return heldLines_;
}

// The index must name an existing line, since erasing at the end is undefined.
void TCustomMemo::DeleteLine(int index) {
  if (memoPeer_ == nullptr) {
    std::vector<std::string> rest = laidOutLines();
    rest.erase(rest.begin() + index);
    SetText(textOfLines(rest));
    return;
  }
  memoPeer_->deleteLine(index);
  textSet();
}

void TCustomMemo::SetWordWrap(bool value) {
  wordWrap_ = value;
  if (memoPeer_ != nullptr) memoPeer_->setWordWrap(value);
}

void TCustomMemo::Loaded() {
  TCustomEdit::Loaded();
  SetModified(false);
}

std::unique_ptr<native::ControlPeer> TCustomMemo::createPeer(native::WindowPeer& window,
                                                             native::ControlEvents& events) {
  std::unique_ptr<native::MemoPeer> peer = window.createMemo(events);
  // This pointer only observes; the caller owns the peer.
  memoPeer_ = peer.get();
  return peer;
}

void TCustomMemo::syncPeer() {
  if (memoPeer_ != nullptr) memoPeer_->setWordWrap(wordWrap_);
  TCustomEdit::syncPeer();
}

void TCustomMemo::peerReleasing() {
  TCustomEdit::peerReleasing();
  // Once cleared, laidOutLines and DeleteLine work from the held text instead of a released peer.
  memoPeer_ = nullptr;
}

}  // namespace platform

// TCustomEdit: the text, held by the peer while there is one, and the user's edits.
#include "platform/custom_edit.h"

#include <utility>

#include "platform/memo_text.h"

namespace platform {

TCustomEdit::TCustomEdit() {
  initColor(clWindow, false);
  initTabStop(true);
}

std::string TCustomEdit::Text() const {
  native::MemoPeer* peer = textPeer();
  return peer != nullptr ? peer->text() : text_;
}

void TCustomEdit::SetText(std::string value) {
  if (native::MemoPeer* peer = textPeer()) {
    peer->takeText(std::move(value));
  } else {
    text_ = std::move(value);
    ++heldTextVersion_;
  }
  if (!Loading()) changed();
}

void TCustomEdit::AppendLine(std::string_view line) {
  if (native::MemoPeer* peer = textPeer()) {
    peer->appendLine(line);
  } else {
    appendLineTo(text_, line);
    ++heldTextVersion_;
  }
  if (!Loading()) changed();
}

void TCustomEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  if (native::MemoPeer* peer = textPeer()) peer->setReadOnly(value);
}

void TCustomEdit::syncPeer() {
  TWinControl::syncPeer();
  if (native::MemoPeer* peer = textPeer()) {
    peer->setReadOnly(readOnly_);
    peer->setText(text_);
    text_.clear();
    ++heldTextVersion_;
  }
}

void TCustomEdit::peerReleasing() {
  // A control that goes with its peer needs no copy of the text, and making one could fail
  // where a save has just run out of memory.
  native::MemoPeer* peer = textPeer();
  if (peer != nullptr && !Destroying()) {
    text_ = peer->text();
    ++heldTextVersion_;
  }
  TWinControl::peerReleasing();
}

void TCustomEdit::peerTextEdited() {
  modified_ = true;
  changed();
}

void TCustomEdit::textSet() {
  if (!Loading()) changed();
}

void TCustomEdit::changed() {
  OnChange()(this);
}

}  // namespace platform

// TButton: the caption on the peer and the click.
#include "platform/button.h"

namespace platform {

TButton::TButton() {
  initBounds(0, 0, 75, 25);
  initColor(clBtnFace, false);
  initTabStop(true);
}

void TButton::SetCaption(std::string value) {
  caption_ = std::move(value);
  // Without a peer the caption just waits in caption_, and syncPeer hands it over later.
  if (buttonPeer_ != nullptr) buttonPeer_->setCaption(caption_);
}

void TButton::Click() {
  OnClick()(this);
}

std::unique_ptr<native::ControlPeer> TButton::createPeer(native::WindowPeer& window,
                                                         native::ControlEvents& events) {
  std::unique_ptr<native::ButtonPeer> peer = window.createButton(events);
  // The caller gets ownership of the peer; this plain pointer is only borrowed, and peerReleasing
  // resets it to null.
  buttonPeer_ = peer.get();
  return peer;
}

void TButton::syncPeer() {
  TWinControl::syncPeer();
  if (buttonPeer_ != nullptr) buttonPeer_->setCaption(caption_);
}

}  // namespace platform

// TButton: a push button with a caption, whose click runs its OnClick handler.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/win_control.h"

namespace platform {

class TButton : public TWinControl {
 public:
  // 75 by 25 pixels, in the window's font, in the tab order.
  TButton();

  std::string_view ClassName() const override { return "TButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  bool Default() const { return default_; }
  void SetDefault(bool value) { default_ = value; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int value) { modalResult_ = value; }

  // Runs OnClick with the button as sender.
  virtual void Click();

  native::ButtonPeer* buttonPeer() const { return buttonPeer_; }

 protected:
  std::unique_ptr<native::ControlPeer> createPeer(native::WindowPeer& window,
                                                  native::ControlEvents& events) override;
  void syncPeer() override;
  void peerReleasing() override { buttonPeer_ = nullptr; }
  // The user's click: the focus has already moved to the button.
  void peerClicked() override { Click(); }

 private:
  std::string caption_;
  bool cancel_ = false;
  bool default_ = false;
  int modalResult_ = 0;
  native::ButtonPeer* buttonPeer_ = nullptr;
};

}  // namespace platform

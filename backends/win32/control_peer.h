// ControlPeerOf: the ControlPeer operations of a control peer, carried out by its ChildControl.
#pragma once

#include "backends/win32/child_control.h"
#include "platform/native.h"

namespace backends::win32 {

template <typename Interface>
class ControlPeerOf : public Interface, public ChildControl {
 public:
  using ChildControl::ChildControl;

  void setBounds(platform::native::Bounds bounds) override { place(bounds); }
  void setVisible(bool visible) override { show(visible); }
  void setEnabled(bool enabled) override { enable(enabled); }
  void setFont(const platform::native::FontSpec& font) override { applyFont(font); }
  void setColor(platform::native::Rgb color) override { applyColor(color); }
  void setFocus() override { takeFocus(); }
  bool focused() const override { return hasFocus(); }
};

}  // namespace backends::win32

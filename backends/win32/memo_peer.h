// Win32MemoPeer: a multi-line EDIT without scroll bars in which Enter starts a new line and
// long lines wrap at its width (unless word wrap is off).
#pragma once

#include "backends/win32/control_peer.h"

namespace backends::win32 {

class Win32MemoPeer : public ControlPeerOf<platform::native::MemoPeer> {
 public:
  Win32MemoPeer(Win32WindowPeer& window, platform::native::ControlEvents& events);

  void notified(int code) override;
  HBRUSH prepareToPaint(HDC dc) const override;

  void setText(std::string_view text) override;
  std::string text() const override;
  std::vector<std::string> lines() const override;
  void setWordWrap(bool wordWrap) override;
  void setReadOnly(bool readOnly) override;

 protected:
  LRESULT dialogCode(LRESULT systemCode, const MSG* message) const override;

 private:
  static DWORD style(bool wordWrap, bool readOnly);

  bool wordWrap_ = true;
  bool readOnly_ = false;
};

}  // namespace backends::win32

// The memo peer: a plain-text editor that wraps at its width and shows no scroll bars.
#pragma once

#include <QPlainTextEdit>

#include "backends/qt/control_peer_base.h"

namespace backends::qt {

class QtMemoPeer
    : public ControlPeerBase<platform::native::MemoPeer, ReportingWidget<QPlainTextEdit>> {
 public:
  QtMemoPeer(QWidget& parent, platform::native::ControlEvents& events);

  // CR LF, a lone CR and a lone LF each break a line.
  void setText(std::string_view text) override;
  std::string text() const override;
  std::vector<std::string> lines() const override;
  void setWordWrap(bool wordWrap) override;
  void setReadOnly(bool readOnly) override;

  QPlainTextEdit* editor() const { return get(); }

 private:
  // True while setText fills the editor, so that only the user's edits are reported.
  bool settingText_ = false;
};

}  // namespace backends::qt

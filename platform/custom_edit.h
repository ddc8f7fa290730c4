// TCustomEdit: a control that holds text that the user can edit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win_control.h"

namespace platform {

class TCustomEdit : public TWinControl {
 public:
  // White (clWindow, ParentColor False), in the tab order.
  TCustomEdit();

  std::string_view ClassName() const override { return "TCustomEdit"; }

  // The whole text, lines joined by CR LF: the peer's while the control has one.
  std::string Text() const;
  void SetText(std::string value);
  // Appends the line and CR LF to the text, after a CR LF when the text does not end in a
  // line break.
  void AppendLine(std::string_view line);

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value) { borderStyle_ = value; }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value) { hideSelection_ = value; }
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value) { maxLength_ = value; }
  bool OEMConvert() const { return oemConvert_; }
  void SetOEMConvert(bool value) { oemConvert_ = value; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  // Set when the user edits the text; cleared when a reading ends.
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }

  // Runs when the user edits the text, and when the text is set outside a reading.
  PRU_EVENT_PROPERTY(OnChange)

 protected:
  // The peer that holds the text, or nullptr.
  virtual native::MemoPeer* textPeer() const { return nullptr; }
  // Changes whenever the text held without a peer changes.
  std::uint64_t heldTextVersion() const { return heldTextVersion_; }
  void syncPeer() override;
  // Takes the text back from the peer before it goes, unless the control is being destroyed.
  void peerReleasing() override;
  void peerTextEdited() override;
  // Runs OnChange for a text that was set outside a reading.
  void textSet();

 private:
  void changed();

  std::string text_;
  std::uint64_t heldTextVersion_ = 0;
  TBorderStyle borderStyle_ = bsSingle;
  bool hideSelection_ = true;
  int maxLength_ = 0;
  bool oemConvert_ = false;
  bool readOnly_ = false;
  bool modified_ = false;
};

}  // namespace platform

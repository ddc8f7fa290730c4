// TCustomMemo and TMemo: the multi-line text box, whose lines are read as it lays them out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/custom_edit.h"
#include "platform/memo_lines.h"
#include "platform/memo_strings.h"

namespace platform {

class TCustomMemo : public TCustomEdit {
 public:
  // 185 by 89 pixels; long lines wrap, no scroll bars, Enter inserts a line break.
  TCustomMemo();

  std::string_view ClassName() const override { return "TCustomMemo"; }

  TStrings& Lines() const { return *lines_; }
  // The lines as the memo shows them: the peer's layout, or without a peer the text split
  // at its line breaks. Laid out once and kept while nothing changes them; the reference
  // holds until the memo or its peer changes.
  const MemoLines& laidOutLines() const;
  // Removes the laid-out line at the index (in range): the text becomes the other laid-out
  // lines, each followed by CR LF.
  void DeleteLine(int index);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value) { alignment_ = value; }
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value) { scrollBars_ = value; }
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool value) { wantReturns_ = value; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool value) { wantTabs_ = value; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);

  // Leaves the loading state and clears Modified.
  void Loaded() override;

  native::MemoPeer* memoPeer() const { return memoPeer_; }

 protected:
  native::MemoPeer* textPeer() const override { return memoPeer_; }
  std::unique_ptr<native::ControlPeer> createPeer(native::WindowPeer& window,
                                                  native::ControlEvents& events) override;
  void syncPeer() override;
  void peerReleasing() override;

 private:
  std::unique_ptr<TMemoStrings> lines_;
  TAlignment alignment_ = taLeftJustify;
  TScrollStyle scrollBars_ = ssNone;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool wordWrap_ = true;
  native::MemoPeer* memoPeer_ = nullptr;
  // Without a peer: the lines of the held text, and the version of the text they are of.
  mutable MemoLines heldLines_;
  mutable std::uint64_t heldLinesVersion_ = 0;
  mutable bool heldLinesValid_ = false;
};

class TMemo : public TCustomMemo {
 public:
  std::string_view ClassName() const override { return "TMemo"; }
};

}  // namespace platform

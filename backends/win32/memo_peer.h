// Win32MemoPeer: a multi-line EDIT without scroll bars in which Enter starts a new line and
// long lines wrap at its width (unless word wrap is off).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/win32/control_peer.h"

namespace backends::win32 {

class Win32MemoPeer : public ControlPeerOf<platform::native::MemoPeer> {
 public:
  Win32MemoPeer(Win32WindowPeer& window, platform::native::ControlEvents& events);

  void notified(int code) override;
  void setBounds(platform::native::Bounds bounds) override;
  void setFont(const platform::native::FontSpec& font) override;
  HBRUSH prepareToPaint(HDC dc) const override;

  void setText(std::string_view text) override;
  // Adds the line at the end of the EDIT's text, which is not set anew, while the text is
  // the program's own; after the user's edits, through the whole text.
  void appendLine(std::string_view line) override;
  // Removes only that line's range of the EDIT's text when the text is its lines, each
  // paragraph one line.
  void deleteLine(int index) override;
  std::string text() const override;
  const platform::MemoLines& lines() const override;
  void setWordWrap(bool wordWrap) override;
  void setReadOnly(bool readOnly) override;

 protected:
  void layoutChanging() override { laidOutFor_.reset(); }
  LRESULT dialogCode(LRESULT systemCode, const MSG* message) const override;
  // "Memo": what the buttons that save and read it call it; the component's name would go
  // stale when a file renames it.
  const wchar_t* accessibleName() const override { return L"Memo"; }

 private:
  static DWORD style(bool wordWrap, bool readOnly);

  // What the EDIT's layout of its text depends on besides what this peer sets (whose
  // setters drop the lines): the lines laid out are kept while these stay the same.
  struct LayoutInputs {
    HWND handle = nullptr;
    int width = 0;
    LONG_PTR style = 0;
    bool operator==(const LayoutInputs&) const = default;
  };
  LayoutInputs layoutInputs() const;

  // Whether the text, as the program last set it, is empty or ends in CR or LF; unknown
  // once the user edits it.
  std::optional<bool> endsInBreak_;
  bool wordWrap_ = true;
  bool readOnly_ = false;
  // Replaces the selection, which the program itself made, without an edit reported; then
  // the caret at the start and nothing to undo, as after setting the whole text.
  void replaceSelection(const char* text);

  mutable std::optional<LayoutInputs> laidOutFor_;
  mutable platform::MemoLines lines_;
  // With lines_ laid out: the text is its lines, each followed by CR LF.
  mutable bool textIsLines_ = false;
};

}  // namespace backends::win32

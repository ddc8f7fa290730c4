// Win32MemoPeer: the memo as a multi-line EDIT; its text, its lines as the EDIT lays them out,
// its colours and which keys it leaves to the window.
#include "backends/win32/memo_peer.h"

#include "backends/win32/memo_lines.h"
#include "backends/win32/window_peer.h"
#include "platform/flag_scope.h"
#include "platform/memo_text.h"

namespace backends::win32 {

Win32MemoPeer::Win32MemoPeer(Win32WindowPeer& window, platform::native::ControlEvents& events)
    : ControlPeerOf(window, events, "EDIT", style(true, false), WS_EX_CLIENTEDGE) {
  // No limit on what the user types beyond the system's own.
  SendMessageA(handle(), EM_SETLIMITTEXT, 0, 0);
}

DWORD Win32MemoPeer::style(bool wordWrap, bool readOnly) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | ES_MULTILINE |
                ES_WANTRETURN | ES_AUTOVSCROLL;
  if (!wordWrap) style |= ES_AUTOHSCROLL;
  if (readOnly) style |= ES_READONLY;
  return style;
}

void Win32MemoPeer::notified(int code) {
  if (code == EN_CHANGE || code == EN_UPDATE) laidOutFor_.reset();
  if (code == EN_CHANGE && !quiet()) {
    endsInBreak_.reset();
    events().onTextEdited();
  }
}

void Win32MemoPeer::setBounds(platform::native::Bounds bounds) {
  laidOutFor_.reset();
  place(bounds);
}

void Win32MemoPeer::setFont(const platform::native::FontSpec& font) {
  laidOutFor_.reset();
  applyFont(font);
}

HBRUSH Win32MemoPeer::prepareToPaint(HDC dc) const {
  // The text in the font's colour on the memo's colour (the system's window colour until the
  // memo has one of its own).
  SetTextColor(dc, font().color);
  if (HBRUSH background = ChildControl::prepareToPaint(dc)) return background;
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return GetSysColorBrush(COLOR_WINDOW);
}

void Win32MemoPeer::setText(std::string_view text) {
  laidOutFor_.reset();
  platform::FlagScope scope(quietFlag());
  // The EDIT's text ends at a NUL.
  const std::string_view kept = text.substr(0, text.find('\0'));
  endsInBreak_ = kept.empty() || kept.back() == '\r' || kept.back() == '\n';
  SetWindowTextA(handle(), std::string(kept).c_str());
}

void Win32MemoPeer::appendLine(std::string_view line) {
  if (!endsInBreak_ || line.find('\0') != std::string_view::npos) {
    MemoPeer::appendLine(line);
    return;
  }
  std::string added = *endsInBreak_ ? std::string() : std::string("\r\n");
  added += line;
  added += "\r\n";
  // The lines laid out before stay; the new ones follow them.
  const bool keepLines = laidOutFor_ == layoutInputs();
  const auto laidOut = static_cast<int>(lines_.size());
  const int length = GetWindowTextLengthA(handle());
  SendMessageA(handle(), EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
  replaceSelection(added.c_str());
  endsInBreak_ = true;
  if (!keepLines) return;
  appendMemoLines(handle(), laidOut, lines_);
  // The text stays its lines while the new lines are the line as it stands.
  textIsLines_ = textIsLines_ && lines_.size() == static_cast<std::size_t>(laidOut) + 1 &&
                 lines_[lines_.size() - 1] == line;
  laidOutFor_ = layoutInputs();
}

void Win32MemoPeer::deleteLine(int index) {
  lines();
  if (!textIsLines_) {
    MemoPeer::deleteLine(index);
    return;
  }
  // Each paragraph is one line: the line and its CR LF reach up to where the next one
  // starts, and the EDIT keeps the other lines as they are.
  const auto start = SendMessageA(handle(), EM_LINEINDEX, static_cast<WPARAM>(index), 0);
  const auto next = SendMessageA(handle(), EM_LINEINDEX, static_cast<WPARAM>(index + 1), 0);
  SendMessageA(handle(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(next));
  replaceSelection("");
  lines_.erase(static_cast<std::size_t>(index));
  laidOutFor_ = layoutInputs();
}

void Win32MemoPeer::replaceSelection(const char* text) {
  platform::FlagScope scope(quietFlag());
  SendMessageA(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
  SendMessageA(handle(), EM_SETSEL, 0, 0);
  SendMessageA(handle(), EM_SCROLLCARET, 0, 0);
  SendMessageA(handle(), EM_EMPTYUNDOBUFFER, 0, 0);
}

std::string Win32MemoPeer::text() const {
  const int length = GetWindowTextLengthA(handle());
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(handle(), text.data(), length + 1)));
  return text;
}

Win32MemoPeer::LayoutInputs Win32MemoPeer::layoutInputs() const {
  RECT client{};
  GetClientRect(handle(), &client);
  return {handle(), client.right - client.left, GetWindowLongPtrA(handle(), GWL_STYLE)};
}

const platform::MemoLines& Win32MemoPeer::lines() const {
  LayoutInputs inputs = layoutInputs();
  if (laidOutFor_ != inputs) {
    lines_.clear();
    appendMemoLines(handle(), 0, lines_);
    textIsLines_ = platform::isTextOfLines(text(), lines_);
    laidOutFor_ = inputs;
  }
  return lines_;
}

void Win32MemoPeer::setWordWrap(bool wordWrap) {
  laidOutFor_.reset();
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  // The EDIT takes its wrapping from its style only when it is made.
  recreate(style(wordWrap_, readOnly_));
}

void Win32MemoPeer::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  SendMessageA(handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

LRESULT Win32MemoPeer::dialogCode(LRESULT systemCode, const MSG* message) const {
  // Tab and Escape go to the window (Tab moves the focus on); Enter and every other key stay
  // with the memo.
  if (message != nullptr && message->message == WM_KEYDOWN &&
      (message->wParam == VK_TAB || message->wParam == VK_ESCAPE)) {
    return systemCode & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
  }
  return systemCode;
}

}  // namespace backends::win32

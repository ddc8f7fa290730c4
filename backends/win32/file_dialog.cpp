// The open and save dialogs: GetOpenFileNameA and GetSaveFileNameA, Explorer style.
// The common dialogs' header needs the system's types first.
#include <windows.h>

#include <commdlg.h>

#include "backends/win32/dialog_placement.h"
#include "backends/win32/dialogs.h"
#include "backends/win32/modal_scope.h"

namespace backends::win32 {
namespace {

// The placing hook; the main window comes in the custom data. An Explorer-style dialog gives
// the hook a child dialog of its own inside the system's one, which is centred once it is
// laid out (CDN_INITDONE); an old-style dialog gives the hook the dialog itself. Every message
// is left to the dialog.
UINT_PTR CALLBACK fileDialogHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG && (GetWindowLongPtrA(dialog, GWL_STYLE) & WS_CHILD) == 0) {
    const auto* request = reinterpret_cast<const OPENFILENAMEA*>(lParam);
    centreOnWorkArea(dialog, reinterpret_cast<HWND>(request->lCustData));
  } else if (message == WM_NOTIFY) {
    const auto* notification = reinterpret_cast<const OFNOTIFYA*>(lParam);
    if (notification->hdr.code == CDN_INITDONE) {
      centreOnWorkArea(GetParent(dialog), reinterpret_cast<HWND>(notification->lpOFN->lCustData));
    }
  }
  return 0;
}

// A filter in the program's form, "Text files|*.txt|All files|*.*", as the system takes it:
// each part ended by a null and the whole by one more. Empty, it is the empty list.
std::string systemFilter(const std::string& filter) {
  std::string parts = filter;
  for (char& c : parts) {
    if (c == '|') c = '\0';
  }
  parts.append(filter.empty() ? 1 : 2, '\0');
  return parts;
}

// An empty text as no text at all, so that the system uses its own default.
const char* orNull(const std::string& text) {
  return text.empty() ? nullptr : text.c_str();
}

}  // namespace

std::optional<std::string> runFileDialog(HWND owner, HWND mainWindow,
                                         const platform::native::FileDialogRequest& request) {
  // The buffer holds the last confirmed name and is where the system puts the new one.
  const std::size_t size =
      request.bufferSize > 1 ? static_cast<std::size_t>(request.bufferSize) : 2;
  std::string buffer(size, '\0');
  request.fileName.copy(buffer.data(), size - 1);
  const std::string filter = systemFilter(request.filter);

  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(request.filterIndex);
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(size);
  dialog.lpstrInitialDir = orNull(request.initialDir);
  dialog.lpstrTitle = orNull(request.title);
  dialog.lpstrDefExt = orNull(request.defaultExt);
  if (request.hideReadOnly) dialog.Flags |= OFN_HIDEREADONLY;
  if (request.enableSizing) dialog.Flags |= OFN_ENABLESIZING;
  if (request.explorer) dialog.Flags |= OFN_EXPLORER;
  if (request.enableHook) {
    dialog.Flags |= OFN_ENABLEHOOK;
    dialog.lpfnHook = &fileDialogHook;
    dialog.lCustData = reinterpret_cast<LPARAM>(mainWindow);
  }

  BOOL confirmed = FALSE;
  {
    ModalScope modal;
    confirmed = request.save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  }
  if (!confirmed) return std::nullopt;
  return std::string(buffer.c_str());
}

}  // namespace backends::win32

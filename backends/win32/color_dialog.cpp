// The colour dialog: ChooseColorA with the dialog component's colour and custom colours.
// The common dialogs' header needs the system's types first.
#include <windows.h>

#include <commdlg.h>

#include "backends/win32/dialog_placement.h"
#include "backends/win32/dialogs.h"
#include "backends/win32/modal_scope.h"

namespace backends::win32 {
namespace {

// The placing hook, with the main window in the custom data: it centres the dialog, and leaves
// every message to it.
UINT_PTR CALLBACK colorDialogHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* request = reinterpret_cast<const CHOOSECOLORA*>(lParam);
    centreOnWorkArea(dialog, reinterpret_cast<HWND>(request->lCustData));
  }
  return 0;
}

}  // namespace

std::optional<platform::native::ColorDialogAnswer> runColorDialog(
    HWND owner, HWND mainWindow, const platform::native::ColorDialogRequest& request) {
  // An undefined slot holds all bits set, as the component keeps it.
  COLORREF custom[16];
  for (std::size_t i = 0; i < 16; ++i) custom[i] = request.customColors[i];

  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.rgbResult = request.color;
  dialog.lpCustColors = custom;
  if (request.rgbInit) dialog.Flags |= CC_RGBINIT;
  if (request.enableHook) {
    dialog.Flags |= CC_ENABLEHOOK;
    dialog.lpfnHook = &colorDialogHook;
    dialog.lCustData = reinterpret_cast<LPARAM>(mainWindow);
  }

  BOOL confirmed = FALSE;
  {
    ModalScope modal;
    confirmed = ChooseColorA(&dialog);
  }
  if (!confirmed) return std::nullopt;
  platform::native::ColorDialogAnswer answer;
  answer.color = dialog.rgbResult;
  for (std::size_t i = 0; i < 16; ++i) answer.customColors[i] = custom[i];
  return answer;
}

}  // namespace backends::win32

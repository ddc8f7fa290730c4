// The font dialog: ChooseFontA for the screen's fonts, with a hook that places the dialog and
// notes whether the user changed the script or the colour selection.
// The common dialogs' header needs the system's types first.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <cstring>

#include "backends/win32/dialog_placement.h"
#include "backends/win32/dialogs.h"
#include "backends/win32/modal_scope.h"

namespace backends::win32 {
namespace {

// Where the hook finds what it notes, for as long as the dialog lives.
constexpr const char* kChangesProperty = "PruFontDialogChanges";

// Both flags start false and the hook only ever raises them, so choosing another entry and then
// going back to the first still counts as a change.
struct SelectionChanges {
  bool script = false;
  bool color = false;
};

// What the hook gets in the custom data.
struct HookData {
  HWND mainWindow = nullptr;
  // The dialog's property points at this member, so the HookData must outlive the dialog;
  // runFontDialog keeps it on its stack across the modal call.
  SelectionChanges changes;
};

UINT_PTR CALLBACK fontDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* choice = reinterpret_cast<const CHOOSEFONTA*>(lParam);
      auto* data = reinterpret_cast<HookData*>(choice->lCustData);
      // Only WM_INITDIALOG brings the CHOOSEFONTA in lParam, so the pointer is hung on the window
      // for the WM_COMMAND messages that follow.
      SetPropA(dialog, kChangesProperty, &data->changes);
      centreOnWorkArea(dialog, data->mainWindow);
      break;
    }
    case WM_COMMAND:
      // A combo box sends this when the user picks an entry, not when a program sets the selection
      // by message, so filling in the initial choice raises no flag.
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        auto* changes = static_cast<SelectionChanges*>(GetPropA(dialog, kChangesProperty));
        // In the system's font dialog cmb5 is the script list and cmb4 the colour list. The
        // property is null until WM_INITDIALOG has stored it.
        if (changes != nullptr && LOWORD(wParam) == cmb5) changes->script = true;
        if (changes != nullptr && LOWORD(wParam) == cmb4) changes->color = true;
      }
      break;
    case WM_DESTROY:
      // A window's properties have to be removed before it is gone.
      RemovePropA(dialog, kChangesProperty);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

std::optional<platform::native::FontDialogAnswer> runFontDialog(
    HWND owner, HWND mainWindow, const platform::native::FontDialogRequest& request) {
  LOGFONTA font{};
  font.lfHeight = request.font.height;
  font.lfWeight = request.font.weight;
  font.lfItalic = request.font.italic ? TRUE : FALSE;
  font.lfUnderline = request.font.underline ? TRUE : FALSE;
  font.lfStrikeOut = request.font.strikeOut ? TRUE : FALSE;
  font.lfCharSet = static_cast<BYTE>(request.font.charset);
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  // copy writes no null; at most 31 of the 32 characters are filled, and the zeroed structure
  // supplies the end.
  request.font.faceName.copy(font.lfFaceName, LF_FACESIZE - 1);

  HookData hook;
  hook.mainWindow = mainWindow;
  CHOOSEFONTA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpLogFont = &font;
  dialog.rgbColors = request.color;
  // Without this flag the dialog would ignore the values put in font above.
  dialog.Flags = CF_INITTOLOGFONTSTRUCT;
  if (request.screenFonts) dialog.Flags |= CF_SCREENFONTS;
  if (request.effects) dialog.Flags |= CF_EFFECTS;
  if (request.enableHook) {
    dialog.Flags |= CF_ENABLEHOOK;
    dialog.lpfnHook = &fontDialogHook;
    dialog.lCustData = reinterpret_cast<LPARAM>(&hook);
  }
  if (request.minSize > 0 || request.maxSize > 0) {
    dialog.Flags |= CF_LIMITSIZE;
    dialog.nSizeMin = request.minSize;
    dialog.nSizeMax = request.maxSize;
  }

  BOOL confirmed = FALSE;
  {
    // The scope ends right after the call, so the windows are enabled again on cancel too.
    ModalScope modal;
    confirmed = ChooseFontA(&dialog);
  }
  if (!confirmed) return std::nullopt;
  platform::native::FontDialogAnswer answer;
  answer.font.faceName.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  answer.font.height = font.lfHeight;
  answer.font.weight = font.lfWeight;
  answer.font.italic = font.lfItalic != 0;
  answer.font.underline = font.lfUnderline != 0;
  answer.font.strikeOut = font.lfStrikeOut != 0;
  answer.font.charset = font.lfCharSet;
  answer.color = dialog.rgbColors;
  // With the hook off, both flags stay false whatever the user chose.
  answer.scriptChanged = hook.changes.script;
  answer.colorChanged = hook.changes.color;
  return answer;
}

}  // namespace backends::win32

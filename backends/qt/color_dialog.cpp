// The colour dialog with its 16 custom colours.
#include "backends/qt/color_dialog.h"

#include <QColorDialog>

#include "backends/qt/colors.h"
#include "backends/qt/descriptor_room.h"
#include "backends/qt/focus_return.h"

namespace backends::qt {
namespace {

constexpr std::uint32_t kUndefinedSlot = 0xFFFFFFFF;
// What an undefined slot shows.
constexpr platform::native::Rgb kUndefinedSlotShows = 0x00FFFFFF;

}  // namespace

std::optional<platform::native::ColorDialogAnswer> runColorDialog(
    const platform::native::ColorDialogRequest& request) {
  static_assert(std::tuple_size_v<decltype(request.customColors)> == 16);
  requireFreeDescriptors(kDescriptorsOfAWindow);
  FocusReturn focusReturn;
  // Qt keeps its 16 custom colours for the process; they are the request's for this run.
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t slot = request.customColors[static_cast<std::size_t>(i)];
    QColorDialog::setCustomColor(i, toQColor(slot == kUndefinedSlot ? kUndefinedSlotShows : slot));
  }
  QColorDialog dialog;
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setCurrentColor(toQColor(request.rgbInit ? request.color : 0));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  platform::native::ColorDialogAnswer answer;
  answer.color = toRgb(dialog.selectedColor());
  for (int i = 0; i < 16; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const platform::native::Rgb shown = toRgb(QColorDialog::customColor(i));
    // A slot that was undefined and still shows what it showed stays undefined.
    const bool untouched =
        request.customColors[index] == kUndefinedSlot && shown == kUndefinedSlotShows;
    answer.customColors[index] = untouched ? kUndefinedSlot : shown;
  }
  return answer;
}

}  // namespace backends::qt

// The tables of TCommonDialog and the four dialogs. Their blocks also carry the design
// position that TComponent defines.
#include "platform/color_dialog.h"
#include "platform/common_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/font_dialog.h"
#include "streaming/classes/class_families.h"
#include "streaming/classes/enum_types.h"
#include "streaming/classes/property_helpers.h"
#include "streaming/identifier_maps.h"

namespace streaming::classes {

// Builds the tables for the common dialog base and the concrete dialogs under it, from parent to
// child, because a ClassBuilder takes its parent's ClassInfo and registerBuilt supplies that
// pointer. TComponent must be registered before this runs, since it is looked up by name. The base
// gets no factory, while the open, save, colour and font dialogs each get one through
// createComponent. The open dialog's result is kept as the parent of the save dialog, and the
// others hang directly from the common base.
void registerDialogClasses() {
  using namespace platform;
  using D = TCommonDialog;
  using O = TOpenDialog;
  using Cd = TColorDialog;
  using Fd = TFontDialog;

  ClassBuilder common("TCommonDialog", registeredClass("TComponent"));
  common.publish(boolProperty("Ctl3D", &D::Ctl3D, &D::SetCtl3D, true))
      .publish(integerProperty("HelpContext", &D::HelpContext, &D::SetHelpContext, 0))
      .publish(eventProperty("OnClose", &D::OnClose, &D::SetOnClose))
      .publish(eventProperty("OnShow", &D::OnShow, &D::SetOnShow));
  const ClassInfo* commonInfo = registerBuilt(common);

  ClassBuilder open("TOpenDialog", commonInfo);
  // The Options default has bits 2 and 19 set, 4 + 524288 = 524292, following the places of the
  // two names in openOptionType.
  open.publish(stringProperty("DefaultExt", &O::DefaultExt, &O::SetDefaultExt))
      .publish(stringProperty("FileName", &O::FileName, &O::SetFileName))
      .publish(stringProperty("Filter", &O::Filter, &O::SetFilter))
      .publish(integerProperty("FilterIndex", &O::FilterIndex, &O::SetFilterIndex, 1))
      .publish(stringProperty("InitialDir", &O::InitialDir, &O::SetInitialDir))
      .publish(setProperty("Options", openOptionType(), &O::Options, &O::SetOptions,
                           setOf({ofHideReadOnly, ofEnableSizing})))
      .publish(stringProperty("Title", &O::Title, &O::SetTitle))
      .factory(createComponent<TOpenDialog>);
  const ClassInfo* openInfo = registerBuilt(open);

  // Publishes nothing of its own: its properties come through openInfo, so a change to the open
  // dialog's table reaches it too.
  ClassBuilder save("TSaveDialog", openInfo);
  save.factory(createComponent<TSaveDialog>);
  registerBuilt(save);

  ClassBuilder color("TColorDialog", commonInfo);
  // The Options default of 0 is the mask of the empty set.
  color.publish(integerProperty("Color", &Cd::Color, &Cd::SetColor, clBlack, &colorMap()))
      .publish(setProperty("Options", colorDialogOptionType(), &Cd::Options, &Cd::SetOptions, 0))
      .factory(createComponent<TColorDialog>);
  registerBuilt(color);

  ClassBuilder font("TFontDialog", commonInfo);
  // Font is given without a setter, because the dialog owns the object and a reading fills in that
  // object's own properties.
  font.publish(objectProperty("Font", &Fd::Font))
      .publish(
          enumProperty("Device", fontDialogDeviceType(), &Fd::Device, &Fd::SetDevice, fdScreen))
      .publish(integerProperty("MinFontSize", &Fd::MinFontSize, &Fd::SetMinFontSize, 0))
      .publish(integerProperty("MaxFontSize", &Fd::MaxFontSize, &Fd::SetMaxFontSize, 0))
      .publish(setProperty("Options", fontDialogOptionType(), &Fd::Options, &Fd::SetOptions,
                           setOf({fdEffects})))
      .factory(createComponent<TFontDialog>);
  registerBuilt(font);
}

}  // namespace streaming::classes

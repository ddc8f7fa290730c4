// The enumeration and set member types of the standard classes' published properties.
#pragma once

#include "streaming/property_model.h"

namespace streaming::classes {

const EnumType& helpTypeType();
const EnumType& alignType();
const EnumType& alignmentType();
const EnumType& anchorKindType();  // the members of Anchors
const EnumType& bevelEdgeType();   // the members of BevelEdges
const EnumType& bevelCutType();
const EnumType& bevelKindType();
const EnumType& biDiModeType();
const EnumType& borderStyleType();  // a control's: bsNone, bsSingle
const EnumType& formBorderStyleType();
const EnumType& dragKindType();
const EnumType& dragModeType();
const EnumType& imeModeType();
const EnumType& scrollStyleType();
const EnumType& borderIconType();  // the members of BorderIcons
const EnumType& defaultMonitorType();
const EnumType& formStyleType();
const EnumType& positionType();
const EnumType& printScaleType();
const EnumType& windowStateType();
const EnumType& fontPitchType();
const EnumType& fontStyleType();  // the members of Font.Style
const EnumType& scrollBarStyleType();
const EnumType& openOptionType();        // the members of a file dialog's Options
const EnumType& fontDialogOptionType();  // the members of the font dialog's Options
const EnumType& fontDialogDeviceType();
const EnumType& colorDialogOptionType();  // the members of the colour dialog's Options

// The bit mask of a set of members, given by their ordinals.
constexpr std::int64_t setOf(std::initializer_list<int> ordinals) {
  std::int64_t mask = 0;
  for (int ordinal : ordinals) mask |= std::int64_t{1} << ordinal;
  return mask;
}

}  // namespace streaming::classes

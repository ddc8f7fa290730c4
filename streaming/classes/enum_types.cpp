// The identifiers of the enumeration and set member types, in member order.
#include "streaming/classes/enum_types.h"

namespace streaming::classes {

// Supplies the identifier tables that turn enumeration ordinals into names, one accessor function
// per type. The macro takes the names as variable arguments and puts them into a function-local
// static, which is built on the first call and then shared, so later calls return a reference to
// the same object. A name's position is its ordinal, counted from 0, and nothing here checks it
// against the platform enumerations. Both orders must therefore be changed together, and a name
// inserted in the middle shifts every name after it.
#define PRU_ENUM_TYPE(function, ...)           \
  const EnumType& function() {                 \
    static const EnumType type({__VA_ARGS__}); \
    return type;                               \
  }

// Tables for plain enumerations and for set members have the same form, but in a set the position
// is a bit number: biMaximize is third, ordinal 2, so it adds 4 to a BorderIcons mask. A name has
// meaning only within its own table. bsNone and bsSingle stand in both border style tables, and
// ssNone belongs to scrollStyleType while ssRegular belongs to scrollBarStyleType, so a property
// must be given the right accessor.
PRU_ENUM_TYPE(helpTypeType, "htKeyword", "htContext")
PRU_ENUM_TYPE(alignType, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")
PRU_ENUM_TYPE(alignmentType, "taLeftJustify", "taRightJustify", "taCenter")
PRU_ENUM_TYPE(anchorKindType, "akLeft", "akTop", "akRight", "akBottom")
PRU_ENUM_TYPE(bevelEdgeType, "beLeft", "beTop", "beRight", "beBottom")
PRU_ENUM_TYPE(bevelCutType, "bvNone", "bvLowered", "bvRaised", "bvSpace")
PRU_ENUM_TYPE(bevelKindType, "bkNone", "bkTile", "bkSoft", "bkFlat")
PRU_ENUM_TYPE(biDiModeType, "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
              "bdRightToLeftReadingOnly")
PRU_ENUM_TYPE(borderStyleType, "bsNone", "bsSingle")
PRU_ENUM_TYPE(formBorderStyleType, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
              "bsSizeToolWin")
PRU_ENUM_TYPE(dragKindType, "dkDrag", "dkDock")
PRU_ENUM_TYPE(dragModeType, "dmManual", "dmAutomatic")
PRU_ENUM_TYPE(imeModeType, "imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha", "imAlpha",
              "imHira", "imSKata", "imKata", "imChinese", "imSHanguel", "imHanguel")
PRU_ENUM_TYPE(scrollStyleType, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")
PRU_ENUM_TYPE(borderIconType, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
PRU_ENUM_TYPE(defaultMonitorType, "dmDesktop", "dmPrimary", "dmMainForm", "dmActiveForm")
PRU_ENUM_TYPE(formStyleType, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
PRU_ENUM_TYPE(positionType, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
              "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
PRU_ENUM_TYPE(printScaleType, "poNone", "poProportional", "poPrintToFit")
PRU_ENUM_TYPE(windowStateType, "wsNormal", "wsMinimized", "wsMaximized")
PRU_ENUM_TYPE(fontPitchType, "fpDefault", "fpVariable", "fpFixed")
PRU_ENUM_TYPE(fontStyleType, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
PRU_ENUM_TYPE(scrollBarStyleType, "ssRegular", "ssFlat", "ssHotTrack")
PRU_ENUM_TYPE(openOptionType, "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir",
              "ofShowHelp", "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent",
              "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt", "ofShareAware",
              "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNetworkButton", "ofNoLongNames",
              "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing",
              "ofDontAddToRecent", "ofForceShowHidden")
PRU_ENUM_TYPE(fontDialogOptionType, "fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly",
              "fdForceFontExist", "fdNoFaceSel", "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel",
              "fdNoStyleSel", "fdNoVectorFonts", "fdShowHelp", "fdWysiwyg", "fdLimitSize",
              "fdScalableOnly", "fdApplyButton")
PRU_ENUM_TYPE(fontDialogDeviceType, "fdScreen", "fdPrinter", "fdBoth")
PRU_ENUM_TYPE(colorDialogOptionType, "cdFullOpen", "cdPreventFullOpen", "cdShowHelp",
              "cdSolidColor", "cdAnyColor")

#undef PRU_ENUM_TYPE

}  // namespace streaming::classes

// The value types of the controls' properties: colours, cursors, the enumerations and sets.
#pragma once

#include <cstdint>

namespace platform {

// A colour: an RGB value as 0x00BBGGRR, or 0x80000000 plus a system colour index.
using TColor = std::int32_t;
// A mouse cursor: 0 or a negative number of a standard cursor.
using TCursor = std::int16_t;

// Named RGB colours.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The system colours: the flag bit plus the system's colour index.
inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor systemColorOf(int index) {
  return clSystemColor | index;
}
// True for a value that names a system colour rather than an RGB value.
constexpr bool isSystemColor(TColor color) {
  return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}
inline constexpr TColor clScrollBar = systemColorOf(0);
inline constexpr TColor clBackground = systemColorOf(1);
inline constexpr TColor clActiveCaption = systemColorOf(2);
inline constexpr TColor clInactiveCaption = systemColorOf(3);
inline constexpr TColor clMenu = systemColorOf(4);
inline constexpr TColor clWindow = systemColorOf(5);
inline constexpr TColor clWindowFrame = systemColorOf(6);
inline constexpr TColor clMenuText = systemColorOf(7);
inline constexpr TColor clWindowText = systemColorOf(8);
inline constexpr TColor clCaptionText = systemColorOf(9);
inline constexpr TColor clActiveBorder = systemColorOf(10);
inline constexpr TColor clInactiveBorder = systemColorOf(11);
inline constexpr TColor clAppWorkSpace = systemColorOf(12);
inline constexpr TColor clHighlight = systemColorOf(13);
inline constexpr TColor clHighlightText = systemColorOf(14);
inline constexpr TColor clBtnFace = systemColorOf(15);
inline constexpr TColor clBtnShadow = systemColorOf(16);
inline constexpr TColor clGrayText = systemColorOf(17);
inline constexpr TColor clBtnText = systemColorOf(18);
inline constexpr TColor clInactiveCaptionText = systemColorOf(19);
inline constexpr TColor clBtnHighlight = systemColorOf(20);
inline constexpr TColor cl3DDkShadow = systemColorOf(21);
inline constexpr TColor cl3DLight = systemColorOf(22);
inline constexpr TColor clInfoText = systemColorOf(23);
inline constexpr TColor clInfoBk = systemColorOf(24);
inline constexpr TColor clHotLight = systemColorOf(26);
inline constexpr TColor clGradientActiveCaption = systemColorOf(27);
inline constexpr TColor clGradientInactiveCaption = systemColorOf(28);
inline constexpr TColor clMenuHighlight = systemColorOf(29);
inline constexpr TColor clMenuBar = systemColorOf(30);

// The standard cursors.
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crSize = -22;

// The character set a font takes when none is chosen (the system's DEFAULT_CHARSET).
inline constexpr int kDefaultCharset = 1;

// Every enumeration below has int as its underlying type, so that any ordinal that the
// streaming layer hands over is a valid value of the type. The members stand in the order of
// their ordinals.
enum TAlign : int { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAlignment : int { taLeftJustify, taRightJustify, taCenter };
enum TAnchorKind : int { akLeft, akTop, akRight, akBottom };
enum TBevelCut : int { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelEdge : int { beLeft, beTop, beRight, beBottom };
enum TBevelKind : int { bkNone, bkTile, bkSoft, bkFlat };
enum TBiDiMode : int {
  bdLeftToRight,
  bdRightToLeft,
  bdRightToLeftNoAlign,
  bdRightToLeftReadingOnly
};
// The memo's border.
enum TBorderStyle : int { bsNone, bsSingle };
// The window's frame. A scoped enumeration, since its first two members share their names
// with TBorderStyle's: TFormBorderStyle::bsSizeable.
enum class TFormBorderStyle : int {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
enum TBorderIcon : int { biSystemMenu, biMinimize, biMaximize, biHelp };
enum TDefaultMonitor : int { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
enum TDragKind : int { dkDrag, dkDock };
enum TDragMode : int { dmManual, dmAutomatic };
enum TFontPitch : int { fpDefault, fpVariable, fpFixed };
enum TFontStyle : int { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum TFormStyle : int { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum THelpType : int { htKeyword, htContext };
enum TImeMode : int {
  imDisable,
  imClose,
  imOpen,
  imDontCare,
  imSAlpha,
  imAlpha,
  imHira,
  imSKata,
  imKata,
  imChinese,
  imSHanguel,
  imHanguel
};
enum TPosition : int {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TPrintScale : int { poNone, poProportional, poPrintToFit };
// The memo's scroll bars.
enum TScrollStyle : int { ssNone, ssHorizontal, ssVertical, ssBoth };
// The look of a window's scroll bar.
enum TScrollBarStyle : int { ssRegular, ssFlat, ssHotTrack };
enum TWindowState : int { wsNormal, wsMinimized, wsMaximized };

// Sets are bit masks: bit i stands for the member of ordinal i of the element enumeration.
using TAnchors = unsigned;      // of TAnchorKind
using TBevelEdges = unsigned;   // of TBevelEdge
using TBorderIcons = unsigned;  // of TBorderIcon
using TFontStyles = unsigned;   // of TFontStyle

// The bit of a set member.
template <typename E>
constexpr unsigned memberBit(E member) {
  return 1u << static_cast<unsigned>(member);
}

}  // namespace platform

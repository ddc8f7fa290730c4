// The tables of TCustomEdit, TCustomMemo and TMemo: the memo's published properties 12 to
// 49 and its 18 events, after the eleven of TComponent and TControl.
#include "platform/control.h"
#include "platform/custom_edit.h"
#include "platform/memo.h"
#include "platform/win_control.h"
#include "streaming/classes/class_families.h"
#include "streaming/classes/enum_types.h"
#include "streaming/classes/property_helpers.h"
#include "streaming/classes/stored_rules.h"
#include "streaming/identifier_maps.h"

namespace streaming::classes {
namespace {

using namespace platform;

// Builds the memo's table in two passes over one builder, the properties here and the events in
// publishMemoEvents, and registerMemoClasses then adds the factory and registers the result. The
// custom edit and custom memo levels are registered with empty tables, so they supply the ancestry
// while everything the memo publishes sits on TMemo itself. The order of the calls is the order of
// the table, so a new entry belongs where its place should be and not simply at the end.
void publishMemoProperties(ClassBuilder& memo) {
  using E = TCustomEdit;
  using M = TCustomMemo;
  using W = TWinControl;
  using C = TControl;
  // The chain starts at place 12 with TabStop and ends at 49 with WordWrap. Set defaults are
  // masks: left and top anchors give 1 + 2 = 3, and the four bevel edges give 1 + 2 + 4 + 8 = 15.
  // TabOrder may be as low as -1, which is also its default, so its lower bound cannot be raised
  // to 0. Ctl3D has no default here, though the window's has True, so parent3DRule() decides
  // alone. Lines has no setter: its texts go through the Strings property that TStrings defines.
  memo.publish(boolProperty("TabStop", &W::TabStop, &W::SetTabStop, true))
      .publish(enumProperty("Align", alignType(), &C::Align, &C::SetAlign, alNone))
      .publish(enumProperty("Alignment", alignmentType(), &M::Alignment, &M::SetAlignment,
                            taLeftJustify))
      .publish(setProperty("Anchors", anchorKindType(), &C::Anchors, &C::SetAnchors,
                           setOf({akLeft, akTop}), anchorsRule()))
      .publish(setProperty("BevelEdges", bevelEdgeType(), &W::BevelEdges, &W::SetBevelEdges,
                           setOf({beLeft, beTop, beRight, beBottom})))
      .publish(
          enumProperty("BevelInner", bevelCutType(), &W::BevelInner, &W::SetBevelInner, bvRaised))
      .publish(enumProperty("BevelKind", bevelKindType(), &W::BevelKind, &W::SetBevelKind, bkNone))
      .publish(
          enumProperty("BevelOuter", bevelCutType(), &W::BevelOuter, &W::SetBevelOuter, bvLowered))
      .publish(enumProperty("BiDiMode", biDiModeType(), &C::BiDiMode, &C::SetBiDiMode, std::nullopt,
                            parentBiDiModeRule()))
      .publish(enumProperty("BorderStyle", borderStyleType(), &E::BorderStyle, &E::SetBorderStyle,
                            bsSingle))
      .publish(integerProperty("Color", &C::Color, &C::SetColor, clWindow, &colorMap(),
                               parentColorRule()))
      .publish(objectProperty("Constraints", &C::Constraints))
      .publish(boolProperty("Ctl3D", &W::Ctl3D, &W::SetCtl3D, std::nullopt, parent3DRule()))
      .publish(ranged(
          integerProperty("DragCursor", &C::DragCursor, &C::SetDragCursor, crDrag, &cursorMap()),
          -32768, 32767))
      .publish(enumProperty("DragKind", dragKindType(), &C::DragKind, &C::SetDragKind, dkDrag))
      .publish(enumProperty("DragMode", dragModeType(), &C::DragMode, &C::SetDragMode, dmManual))
      .publish(boolProperty("Enabled", &C::Enabled, &C::SetEnabled, true, actionRule()))
      .publish(objectProperty("Font", &C::Font, parentFontRule()))
      .publish(boolProperty("HideSelection", &E::HideSelection, &E::SetHideSelection, true))
      .publish(enumProperty("ImeMode", imeModeType(), &W::ImeMode, &W::SetImeMode, imDontCare))
      .publish(stringProperty("ImeName", &W::ImeName, &W::SetImeName))
      .publish(objectProperty("Lines", &M::Lines))
      .publish(integerProperty("MaxLength", &E::MaxLength, &E::SetMaxLength, 0))
      .publish(boolProperty("OEMConvert", &E::OEMConvert, &E::SetOEMConvert, false))
      .publish(boolProperty("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode, true))
      .publish(boolProperty("ParentColor", &C::ParentColor, &C::SetParentColor, false))
      .publish(boolProperty("ParentCtl3D", &W::ParentCtl3D, &W::SetParentCtl3D, true))
      .publish(boolProperty("ParentFont", &C::ParentFont, &C::SetParentFont, true))
      .publish(boolProperty("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true))
      .publish(referenceProperty("PopupMenu", &C::PopupMenu, &C::SetPopupMenu))
      .publish(boolProperty("ReadOnly", &E::ReadOnly, &E::SetReadOnly, false))
      .publish(
          enumProperty("ScrollBars", scrollStyleType(), &M::ScrollBars, &M::SetScrollBars, ssNone))
      .publish(
          boolProperty("ShowHint", &C::ShowHint, &C::SetShowHint, std::nullopt, parentHintsRule()))
      .publish(ranged(integerProperty("TabOrder", &W::TabOrder, &W::SetTabOrder, -1), -1, 32767))
      .publish(boolProperty("Visible", &C::Visible, &C::SetVisible, true, actionRule()))
      .publish(boolProperty("WantReturns", &M::WantReturns, &M::SetWantReturns, true))
      .publish(boolProperty("WantTabs", &M::WantTabs, &M::SetWantTabs, false))
      .publish(boolProperty("WordWrap", &M::WordWrap, &M::SetWordWrap, true));
}

// Has to run after publishMemoProperties on the same builder, so that the 18 events follow place
// 49 as 50 to 67.
void publishMemoEvents(ClassBuilder& memo) {
  using E = TCustomEdit;
  using W = TWinControl;
  using C = TControl;
  // OnClick is the one event here with a stored rule, the same actionRule() that Enabled and
  // Visible have. The window's table gives many of these events the window rule; a memo's are
  // published without it.
  memo.publish(eventProperty("OnChange", &E::OnChange, &E::SetOnChange))
      .publish(eventProperty("OnClick", &C::OnClick, &C::SetOnClick, actionRule()))
      .publish(eventProperty("OnContextPopup", &C::OnContextPopup, &C::SetOnContextPopup))
      .publish(eventProperty("OnDblClick", &C::OnDblClick, &C::SetOnDblClick))
      .publish(eventProperty("OnDragDrop", &C::OnDragDrop, &C::SetOnDragDrop))
      .publish(eventProperty("OnDragOver", &C::OnDragOver, &C::SetOnDragOver))
      .publish(eventProperty("OnEndDock", &C::OnEndDock, &C::SetOnEndDock))
      .publish(eventProperty("OnEndDrag", &C::OnEndDrag, &C::SetOnEndDrag))
      .publish(eventProperty("OnEnter", &W::OnEnter, &W::SetOnEnter))
      .publish(eventProperty("OnExit", &W::OnExit, &W::SetOnExit))
      .publish(eventProperty("OnKeyDown", &W::OnKeyDown, &W::SetOnKeyDown))
      .publish(eventProperty("OnKeyPress", &W::OnKeyPress, &W::SetOnKeyPress))
      .publish(eventProperty("OnKeyUp", &W::OnKeyUp, &W::SetOnKeyUp))
      .publish(eventProperty("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown))
      .publish(eventProperty("OnMouseMove", &C::OnMouseMove, &C::SetOnMouseMove))
      .publish(eventProperty("OnMouseUp", &C::OnMouseUp, &C::SetOnMouseUp))
      .publish(eventProperty("OnStartDock", &C::OnStartDock, &C::SetOnStartDock))
      .publish(eventProperty("OnStartDrag", &C::OnStartDrag, &C::SetOnStartDrag));
}

}  // namespace

// Registers the chain from the top down, each level passing its ClassInfo to the next builder.
// TWinControl has to be registered beforehand, as it is looked up by name.
void registerMemoClasses() {
  // Nothing is published on this level or the next. Their accessors are still used, as TMemo's
  // table names them through TCustomEdit and TCustomMemo.
  ClassBuilder customEdit("TCustomEdit", registeredClass("TWinControl"));
  const ClassInfo* customEditInfo = registerBuilt(customEdit);
  ClassBuilder customMemo("TCustomMemo", customEditInfo);
  const ClassInfo* customMemoInfo = registerBuilt(customMemo);

  ClassBuilder memo("TMemo", customMemoInfo);
  publishMemoProperties(memo);
  publishMemoEvents(memo);
  // Only the last level gets a factory, so TMemo can be created from its table while the two
  // custom levels serve as parents.
  memo.factory(createComponent<TMemo>);
  // Comes last, once the properties, events and factory are all in the builder; the result is not
  // kept because nothing here derives from TMemo.
  registerBuilt(memo);
}

}  // namespace streaming::classes
